/*
 * Keeps the custom rules as one JSON array under a single key; saving replaces the whole list and
 * loading reads it back element by element.
 */
#include "storage/rule_store.h"

#include "engine/records_json.h"
#include "storage/json_text.h"

namespace qq {

std::vector<CustomRule> loadCustomRules(const KeyValueStore& store) {
  std::vector<CustomRule> rules;
  const auto text = store.get(kCustomRulesKey);
  if (!text || text->empty()) return rules;
  const auto parsed = parseJson(*text);
  // Unreadable text gives the same empty list as a missing value, so callers cannot tell them
  // apart.
  if (!parsed.ok() || !parsed.value().is_array()) return rules;
  for (const Json& element : parsed.value()) {
    // A damaged element costs only itself; the user's other rules stay.
    if (auto rule = customRuleFromJson(element); rule.ok())
      rules.push_back(std::move(rule).value());
  }
  return rules;
}

Status saveCustomRules(KeyValueStore& store, const std::vector<CustomRule>& rules) {
  if (!store.set(kCustomRulesKey, dumpCompact(toJsonArray(rules))))
    return Status::failure(ErrorKind::Refused, u"The custom rules could not be stored");
  return succeeded();
}

}  // namespace qq
