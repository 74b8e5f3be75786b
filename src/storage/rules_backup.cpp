/*
 * Writes custom rules to a JSON backup and reads them back. Import parses the text, finds the rule
 * list in either accepted layout, then checks and rebuilds the elements one at a time. The first
 * bad element refuses the whole backup, so a caller gets the complete list or an error, not a
 * part.
 */
#include "storage/rules_backup.h"

#include <algorithm>

#include "engine/custom_rules.h"
#include "engine/decimal_text.h"
#include "engine/iso_time.h"
#include "engine/utf.h"
#include "engine/whitespace.h"
#include "storage/json_text.h"

namespace qq {

namespace {

std::u16string ruleMessage(std::size_t position, std::u16string_view tail) {
  return u"Rule " + decimalText(position) + std::u16string(tail);
}

// The pointer leads into the given object and is valid only as long as that object is; null means
// no such member or not an object.
const Json* member(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// The member's text when it is a string that is not blank.
std::optional<std::u16string> filledString(const Json& object, const char* name) {
  const Json* value = member(object, name);
  if (!value || !value->is_string()) return std::nullopt;
  std::u16string text = fromJsonString(*value);
  if (isBlank(text)) return std::nullopt;
  return text;
}

std::optional<RuleMode> knownMode(const Json& object) {
  const Json* mode = member(object, "mode");
  if (!mode || !mode->is_string()) return std::nullopt;
  return parseRuleMode(mode->get_ref<const std::string&>());
}

std::optional<std::u16string> knownType(const Json& object) {
  const Json* type = member(object, "type");
  if (!type || !type->is_string()) return std::nullopt;
  std::u16string text = fromJsonString(*type);
  // The comparison is exact, so "email" is refused where "EMAIL" passes.
  if (std::find(importableRuleTypes.begin(), importableRuleTypes.end(), text) ==
      importableRuleTypes.end())
    return std::nullopt;
  return text;
}

bool isRulesBackupObject(const Json& value) {
  const Json* version = member(value, "version");
  const Json* rules = member(value, "rules");
  // Compared as a number: 1 and 1.0 pass, while 2 or the string "1" does not.
  return version && rules && version->is_number() && version->get<double>() == 1 &&
         rules->is_array();
}

}  // namespace

std::u16string serializeRulesBackup(const std::vector<CustomRule>& rules) {
  return serializeRulesBackup(rules, isoTimeNow());
}

std::u16string serializeRulesBackup(const std::vector<CustomRule>& rules,
                                    std::u16string_view exportedAt) {
  Json backup = Json::object();
  backup["version"] = 1;
  backup["exportedAt"] = toJsonString(exportedAt);
  backup["rules"] = toJsonArray(rules);
  return utf8ToUtf16(dumpPretty(backup));
}

Result<CustomRule> validateImportedRule(const Json& element, std::size_t position) {
  // An array passes here but has no named members, so it fails below as missing required fields.
  if (!element.is_object() && !element.is_array())
    return Result<CustomRule>::failure(ErrorKind::Invalid, ruleMessage(position, u" is invalid"));
  auto name = filledString(element, "name");
  auto pattern = filledString(element, "pattern");
  auto mode = knownMode(element);
  auto type = knownType(element);
  if (!name || !pattern || !mode || !type)
    return Result<CustomRule>::failure(ErrorKind::Invalid,
                                       ruleMessage(position, u" is missing required fields"));

  CustomRule rule;
  const Json* id = member(element, "id");
  const bool hasId = id && id->is_string() && !id->get_ref<const std::string&>().empty();
  // Without a usable id the position supplies one: the third element becomes "imported-3".
  rule.id = hasId ? fromJsonString(*id) : u"imported-" + decimalText(position);
  // Only the name is trimmed; white space at the ends of a pattern can be part of what it matches.
  rule.name = std::u16string(trimWhitespace(*name));
  rule.pattern = std::move(*pattern);
  rule.mode = *mode;
  rule.type = std::move(*type);
  const Json* caseSensitive = member(element, "caseSensitive");
  // Any truthy value counts, so 1 or "yes" turns it on; a missing member leaves it off.
  rule.caseSensitive = caseSensitive && isTruthy(*caseSensitive);
  const Json* enabled = member(element, "enabled");
  // Only a literal false disables the rule. Missing, null or 0 leaves it enabled, unlike
  // caseSensitive.
  rule.enabled = !(enabled && enabled->is_boolean() && !enabled->get<bool>());

  const Status valid = validateRule(rule);
  // Keeps the validator's error kind and puts the position before its message, as in "Rule 2:
  // ...".
  if (!valid.ok()) return Error{valid.error().kind, ruleMessage(position, u": " + valid.message())};
  return Result<CustomRule>::success(std::move(rule));
}

Result<std::vector<CustomRule>> parseRulesBackup(std::u16string_view text) {
  using Rules = Result<std::vector<CustomRule>>;
  const auto parsed = parseJson(utf16ToUtf8(text));
  if (!parsed.ok()) return parsed.error();
  const Json& value = parsed.value();
  // The list points into parsed, which must outlive the loop below.
  const Json* list = value.is_array()             ? &value
                     : isRulesBackupObject(value) ? member(value, "rules")
                                                  : nullptr;
  if (!list) return Rules::failure(ErrorKind::Unsupported, u"Unsupported rules backup format");

  std::vector<CustomRule> rules;
  rules.reserve(list->size());
  std::size_t position = 0;
  for (const Json& element : *list) {
    // Incremented before the call, so the first element is rule 1.
    auto rule = validateImportedRule(element, ++position);
    if (!rule.ok()) return rule.error();
    rules.push_back(std::move(rule).value());
  }
  return Rules::success(std::move(rules));
}

}  // namespace qq
