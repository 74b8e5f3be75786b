#include "engine/custom_rules.h"

#include "engine/make_id.h"
#include "engine/regex/ecma_regex.h"
#include "engine/scan.h"
#include "engine/whitespace.h"

namespace qq {

namespace {

const EcmaRegex& nestedQuantifierPattern() {
  static const EcmaRegex re(uR"(\((?:[^()\\]|\\.)*[+*](?:[^()\\]|\\.)*\)\s*(?:[+*]|\{\d+,?\d*\}))",
                            u"");
  return re;
}

ErrorKind regexErrorKind(const EcmaRegex& regex) {
  return regex.status() == RegexStatus::Unsupported ? ErrorKind::Unsupported : ErrorKind::Invalid;
}

// Rule hits and marks are what the user asked for: full confidence, medium risk, on, and no
// risk adjustment.
Entity userEntity(std::u16string_view idPrefix, std::u16string_view detectorId,
                  std::u16string_view type, Category category, std::u16string label,
                  std::size_t start, std::u16string_view value, EntitySource source) {
  Entity e;
  e.id = makeEntityId(idPrefix, type, start, start + value.size(), value);
  e.detectorId = std::u16string(detectorId);
  e.type = std::u16string(type);
  e.category = category;
  e.label = std::move(label);
  e.start = start;
  e.end = start + value.size();
  e.value = std::u16string(value);
  e.confidence = 1;
  e.risk = Risk::Medium;
  e.defaultEnabled = true;
  e.enabled = true;
  e.source = source;
  return e;
}

}  // namespace

bool hasNestedQuantifier(std::u16string_view pattern) {
  std::vector<RegexSpan> spans;
  return nestedQuantifierPattern().search(pattern, 0, spans) == EcmaRegex::Search::Found;
}

Status validateRule(const CustomRule& rule) {
  if (rule.mode != RuleMode::Regex || isBlank(rule.pattern)) return succeeded();
  if (rule.pattern.size() > kMaxRegexRuleLength)
    return Status::failure(ErrorKind::TooLarge, u"Regex must be 240 characters or less");
  if (hasNestedQuantifier(rule.pattern))
    return Status::failure(ErrorKind::Unsupported, u"Nested quantifiers are not allowed");
  const EcmaRegex compiled(rule.pattern, u"", MatchBudget::UserRule);
  if (!compiled.ok())
    return Status::failure(regexErrorKind(compiled),
                           compiled.error().empty() ? u"Invalid regex" : compiled.error());
  // A pattern this engine cannot match faithfully under ignore-case (a back-reference to
  // non-ASCII letters) would otherwise pass here and then find nothing.
  if (!rule.caseSensitive) {
    const EcmaRegex folded(rule.pattern, u"i", MatchBudget::UserRule);
    if (!folded.ok()) return Status::failure(regexErrorKind(folded), folded.error());
  }
  return succeeded();
}

std::u16string escapeKeyword(std::u16string_view keyword) {
  static constexpr std::u16string_view kSpecial = u".*+?^${}()|[]\\";
  std::u16string out;
  out.reserve(keyword.size());
  for (char16_t c : keyword) {
    if (kSpecial.find(c) != std::u16string_view::npos) out.push_back(u'\\');
    out.push_back(c);
  }
  return out;
}

RuleMatches matchCustomRule(std::u16string_view text, const CustomRule& rule) {
  if (!validateRule(rule).ok()) return {};
  const std::u16string source =
      rule.mode == RuleMode::Regex ? rule.pattern : escapeKeyword(rule.pattern);
  const EcmaRegex regex(source, rule.caseSensitive ? u"g" : u"gi", MatchBudget::UserRule);
  if (!regex.ok()) return {};
  MatchAllowance allowance(kRuleStepsPerText + kRuleStepsPerCodeUnit * text.size());
  RuleMatches found;
  found.complete = regex.forEachMatch(
      text,
      [&](const std::vector<RegexSpan>& spans) {
        const auto start = static_cast<std::size_t>(spans[0].start);
        const auto end = static_cast<std::size_t>(spans[0].end);
        const std::u16string_view value = text.substr(start, end - start);
        if (isBlank(value)) return true;
        found.hits.push_back(userEntity(rule.id, rule.id, rule.type, Category::Custom,
                                        rule.name.empty() ? u"Custom rule" : rule.name, start,
                                        value, EntitySource::Custom));
        return true;
      },
      &allowance);
  return found;
}

std::optional<Entity> markEntity(std::u16string_view text, const ManualMark& mark) {
  if (mark.start < 0 || mark.end <= mark.start || mark.end > static_cast<std::int64_t>(text.size()))
    return std::nullopt;
  const auto start = static_cast<std::size_t>(mark.start);
  const auto end = static_cast<std::size_t>(mark.end);
  const std::u16string_view value = text.substr(start, end - start);
  if (isBlank(value)) return std::nullopt;
  const bool custom = mark.type == u"CUSTOM";
  return userEntity(u"manual", mark.id, mark.type, custom ? Category::Custom : Category::Personal,
                    custom ? std::u16string(u"Manual mark") : titleCaseType(mark.type), start,
                    value, EntitySource::Manual);
}

CustomRule newRule() {
  CustomRule r;
  r.id = makeId(u"rule");
  return r;
}

}  // namespace qq
