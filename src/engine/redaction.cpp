#include "engine/redaction.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/decimal_text.h"

namespace qq {

namespace {

struct PrefixRow {
  std::u16string_view type;
  std::u16string_view prefix;
};

constexpr std::array<PrefixRow, 27> kReadablePrefixes = {{
    {u"EMAIL", u"EMAIL"},
    {u"PHONE", u"PHONE"},
    {u"URL", u"URL"},
    {u"URL_PARAM", u"URL_PARAM"},
    {u"PERSON", u"PERSON"},
    {u"ADDRESS", u"ADDRESS"},
    {u"COMPANY", u"COMPANY"},
    {u"CHINA_ID_CARD", u"CHINA_ID"},
    {u"BANK_CARD", u"BANK_CARD"},
    {u"SOCIAL_CREDIT_CODE", u"SOCIAL_CREDIT_CODE"},
    {u"WECHAT_ID", u"WECHAT"},
    {u"QQ_ID", u"QQ"},
    {u"WECHAT_WORK_ID", u"WECHAT_WORK"},
    {u"CREDIT_CARD", u"CARD"},
    {u"SSN", u"SSN"},
    {u"IBAN", u"IBAN"},
    {u"SECRET", u"SECRET"},
    {u"API_KEY", u"API_KEY"},
    {u"JWT", u"JWT"},
    {u"BEARER_TOKEN", u"SECRET"},
    {u"PRIVATE_KEY", u"PRIVATE_KEY"},
    {u"DATABASE_URL", u"DATABASE_URL"},
    {u"PASSWORD", u"PASSWORD"},
    {u"IP_ADDRESS", u"IP_ADDRESS"},
    {u"INTERNAL_HOST", u"HOST"},
    {u"MAC_ADDRESS", u"MAC_ADDRESS"},
    {u"CUSTOM", u"CUSTOM"},
}};

// Hands out placeholders within one planning run: equal type and value share one, and
// every prefix counts on its own.
class PlaceholderAssigner {
 public:
  explicit PlaceholderAssigner(const Settings& settings) : settings_(settings) {}

  std::u16string assign(const Entity& e) {
    std::u16string key = e.type;
    key += u':';
    key += e.value;
    if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
    const std::u16string prefix(settings_.readablePlaceholders ? readablePrefix(e.type)
                                                               : categoryCode(e.category));
    const std::size_t number = ++counters_[prefix];
    std::u16string placeholder = u"[" + prefix + u"_" + decimalText(number) + u"]";
    byKey_.emplace(std::move(key), placeholder);
    return placeholder;
  }

 private:
  const Settings& settings_;
  std::unordered_map<std::u16string, std::u16string> byKey_;
  std::unordered_map<std::u16string, std::size_t> counters_;
};

}  // namespace

std::u16string_view readablePrefix(std::u16string_view type) {
  for (const auto& row : kReadablePrefixes)
    if (row.type == type) return row.prefix;
  return type;
}

std::u16string_view categoryCode(Category category) {
  switch (category) {
    case Category::Secrets:
      return u"S";
    case Category::Contact:
      return u"C";
    case Category::Personal:
      return u"P";
    case Category::Network:
      return u"N";
    case Category::Finance:
      return u"F";
    case Category::Custom:
      return u"X";
  }
  return u"X";
}

RedactionPlan planRedaction(const std::vector<Entity>& entities, const Settings& settings) {
  std::vector<const Entity*> enabled;
  for (const auto& e : entities)
    if (e.enabled) enabled.push_back(&e);
  std::stable_sort(enabled.begin(), enabled.end(), [](const Entity* a, const Entity* b) {
    if (a->start != b->start) return a->start < b->start;
    return a->end > b->end;
  });

  RedactionPlan plan;
  PlaceholderAssigner assigner(settings);
  std::unordered_map<std::u16string, std::size_t> mappingIndex;
  bool anyReplaced = false;
  std::size_t lastEnd = 0;
  for (const Entity* e : enabled) {
    if (anyReplaced && e->start < lastEnd) continue;
    Entity redacted = *e;
    redacted.placeholder = assigner.assign(*e);
    MappingEntry entry{*redacted.placeholder, e->value, e->type, e->label};
    if (auto it = mappingIndex.find(entry.placeholder); it != mappingIndex.end()) {
      plan.mappings[it->second] = std::move(entry);
    } else {
      mappingIndex.emplace(entry.placeholder, plan.mappings.size());
      plan.mappings.push_back(std::move(entry));
    }
    lastEnd = e->end;
    anyReplaced = true;
    plan.redactedEntities.push_back(std::move(redacted));
  }
  return plan;
}

RedactionResult redactText(std::u16string_view text, const std::vector<Entity>& entities,
                           const Settings& settings) {
  RedactionPlan plan = planRedaction(entities, settings);
  RedactionResult result;
  std::size_t position = 0;
  for (const auto& e : plan.redactedEntities) {
    // Entities from elsewhere may point past the text; never read beyond it.
    const std::size_t start = std::min(e.start, text.size());
    if (start > position) result.cleanedText.append(text.substr(position, start - position));
    result.cleanedText += *e.placeholder;
    position = std::max(position, std::min(e.end, text.size()));
  }
  if (position < text.size()) result.cleanedText.append(text.substr(position));
  result.mappings = std::move(plan.mappings);
  result.redactedEntities = std::move(plan.redactedEntities);
  return result;
}

std::map<std::u16string, std::u16string> placeholdersById(const std::vector<Entity>& entities,
                                                          const Settings& settings) {
  std::map<std::u16string, std::u16string> out;
  for (auto& e : planRedaction(entities, settings).redactedEntities)
    out.emplace(e.id, *e.placeholder);
  return out;
}

}  // namespace qq
