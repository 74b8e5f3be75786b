#include "engine/redaction.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/decimal_text.h"
#include "engine/large_buffer.h"
#include "engine/stable_sort_in_place.h"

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

// The prefix and number of a placeholder "[PREFIX_N]"; prefixes may hold underscores.
std::optional<std::pair<std::u16string, std::size_t>> splitPlaceholder(std::u16string_view p) {
  if (p.size() < 4 || p.front() != u'[' || p.back() != u']') return std::nullopt;
  const std::u16string_view inner = p.substr(1, p.size() - 2);
  const std::size_t underscore = inner.rfind(u'_');
  if (underscore == std::u16string_view::npos || underscore == 0) return std::nullopt;
  const std::u16string_view digits = inner.substr(underscore + 1);
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  std::size_t number = 0;
  for (const char16_t c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    number = number * 10 + static_cast<std::size_t>(c - u'0');
  }
  return std::pair{std::u16string(inner.substr(0, underscore)), number};
}

// A placeholder handed out in this planning run, and where its mapping entry is.
struct Assigned {
  std::u16string placeholder;
  std::size_t mapping = kNoMapping;
  static constexpr std::size_t kNoMapping = static_cast<std::size_t>(-1);
};

// Hands out placeholders within one planning run: equal type and value share one, a value
// already taken keeps its entry, and every prefix counts on its own.
class PlaceholderAssigner {
 public:
  PlaceholderAssigner(const Settings& settings, const std::vector<MappingEntry>& taken)
      : settings_(settings) {
    for (const auto& entry : taken) {
      takenByValue_.emplace(entry.originalValue, &entry);
      if (auto split = splitPlaceholder(entry.placeholder)) {
        std::size_t& counter = counters_[split->first];
        counter = std::max(counter, split->second);
      }
    }
  }

  // The entry of a value taken earlier, if any.
  const MappingEntry* taken(const Entity& e) const {
    if (takenByValue_.empty()) return nullptr;
    auto it = takenByValue_.find(e.value);
    return it == takenByValue_.end() ? nullptr : it->second;
  }

  // The placeholder of the entity's type and value, the same for every entity that shares both.
  // New numbers follow the highest a taken placeholder of the prefix uses, so they never meet
  // a taken one.
  Assigned& assign(const Entity& e) {
    key_.assign(e.type);
    key_ += u':';
    key_ += e.value;
    if (auto it = byKey_.find(key_); it != byKey_.end()) return it->second;
    const std::u16string prefix(settings_.readablePlaceholders ? readablePrefix(e.type)
                                                               : categoryCode(e.category));
    const std::size_t number = ++counters_[prefix];
    return byKey_.emplace(key_, Assigned{u"[" + prefix + u"_" + decimalText(number) + u"]"})
        .first->second;
  }

 private:
  const Settings& settings_;
  // The first entry of a value wins, as restoring reads the earliest entry first.
  std::unordered_map<std::u16string, const MappingEntry*> takenByValue_;
  std::unordered_map<std::u16string, Assigned> byKey_;
  std::unordered_map<std::u16string, std::size_t> counters_;
  // Reused for every lookup, so a value seen before costs no allocation.
  std::u16string key_;
};

// Sets `entry` to the entry of a placeholder seen again, touching only what differs.
void updateEntry(MappingEntry& entry, const MappingEntry* earlier, const Entity& e) {
  if (earlier) {
    if (!(entry == *earlier)) entry = *earlier;
    return;
  }
  if (entry.originalValue != e.value) entry.originalValue = e.value;
  if (entry.entityType != e.type) entry.entityType = e.type;
  if (entry.label != e.label) entry.label = e.label;
}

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

namespace {

bool byStartThenLongest(const Entity& a, const Entity& b) {
  if (a.start != b.start) return a.start < b.start;
  return a.end > b.end;
}

// Takes enabled entities in text order: one that overlaps a replaced one is skipped, any other
// gets its placeholder and its mapping entry.
class Planner {
 public:
  Planner(const Settings& settings, const std::vector<MappingEntry>& taken)
      : assigner_(settings, taken) {}

  // The placeholder `e` is replaced by, or null when an earlier replacement covers it.
  const std::u16string* place(const Entity& e) {
    if (anyReplaced_ && e.start < lastEnd_) return nullptr;
    const MappingEntry* earlier = assigner_.taken(e);
    // A placeholder seen again keeps its place in the list with the latest entity's entry.
    std::size_t* mapping = nullptr;
    const std::u16string* placeholder = nullptr;
    if (earlier) {
      placeholder = &earlier->placeholder;
      mapping = &takenMappings_.try_emplace(*placeholder, Assigned::kNoMapping).first->second;
    } else {
      Assigned& assigned = assigner_.assign(e);
      placeholder = &assigned.placeholder;
      mapping = &assigned.mapping;
    }
    if (*mapping != Assigned::kNoMapping) {
      updateEntry(mappings_[*mapping], earlier, e);
    } else {
      *mapping = mappings_.size();
      mappings_.push_back(earlier ? *earlier
                                  : MappingEntry{*placeholder, e.value, e.type, e.label});
    }
    lastEnd_ = e.end;
    anyReplaced_ = true;
    return placeholder;
  }

  std::vector<MappingEntry> takeMappings() { return std::move(mappings_); }

 private:
  PlaceholderAssigner assigner_;
  std::vector<MappingEntry> mappings_;
  // Where the entry of each taken placeholder is; new placeholders keep theirs themselves.
  std::unordered_map<std::u16string, std::size_t> takenMappings_;
  bool anyReplaced_ = false;
  std::size_t lastEnd_ = 0;
};

// Plans over a list the caller keeps: each redacted entity is copied.
RedactionPlan planFrom(const std::vector<Entity>& entities, const Settings& settings,
                       const std::vector<MappingEntry>& taken) {
  std::vector<const Entity*> enabled;
  enabled.reserve(entities.size());
  for (const Entity& e : entities)
    if (e.enabled) enabled.push_back(&e);
  std::stable_sort(enabled.begin(), enabled.end(),
                   [](const Entity* a, const Entity* b) { return byStartThenLongest(*a, *b); });
  RedactionPlan plan;
  plan.redactedEntities.reserve(enabled.size());
  Planner planner(settings, taken);
  for (const Entity* e : enabled) {
    if (const std::u16string* placeholder = planner.place(*e)) {
      plan.redactedEntities.push_back(*e);
      plan.redactedEntities.back().placeholder = *placeholder;
    }
  }
  plan.mappings = planner.takeMappings();
  return plan;
}

// An owned list is planned in place: put in text order where it lies, and the redacted entities
// are the list itself with the rest taken out, so no second list of entities is ever held.
RedactionPlan planInPlace(std::vector<Entity>& entities, const Settings& settings,
                          const std::vector<MappingEntry>& taken) {
  stableSortInPlace(entities, byStartThenLongest);
  Planner planner(settings, taken);
  std::size_t kept = 0;
  for (Entity& e : entities) {
    if (!e.enabled) continue;
    if (const std::u16string* placeholder = planner.place(e)) {
      Entity& slot = entities[kept++];
      if (&slot != &e) slot = std::move(e);
      slot.placeholder = *placeholder;
    }
  }
  entities.erase(entities.begin() + static_cast<std::ptrdiff_t>(kept), entities.end());
  RedactionPlan plan;
  plan.mappings = planner.takeMappings();
  plan.redactedEntities = std::move(entities);
  return plan;
}

RedactionResult redactWith(std::u16string_view text, RedactionPlan plan) {
  RedactionResult result;
  result.cleanedText = cleanedTextOf(text, plan.redactedEntities);
  result.mappings = std::move(plan.mappings);
  result.redactedEntities = std::move(plan.redactedEntities);
  return result;
}

}  // namespace

RedactionPlan planRedaction(const std::vector<Entity>& entities, const Settings& settings,
                            const std::vector<MappingEntry>& taken) {
  return planFrom(entities, settings, taken);
}

RedactionPlan planRedaction(std::vector<Entity>&& entities, const Settings& settings,
                            const std::vector<MappingEntry>& taken) {
  return planInPlace(entities, settings, taken);
}

void forEachCleanedPiece(std::u16string_view text, const std::vector<Entity>& redacted,
                         const std::function<void(std::u16string_view)>& write) {
  std::size_t position = 0;
  for (const auto& e : redacted) {
    // Entities from elsewhere may point past the text; never read beyond it.
    const std::size_t start = std::min(e.start, text.size());
    if (start > position) write(text.substr(position, start - position));
    write(*e.placeholder);
    position = std::max(position, std::min(e.end, text.size()));
  }
  if (position < text.size()) write(text.substr(position));
}

std::u16string cleanedTextOf(std::u16string_view text, const std::vector<Entity>& redacted) {
  // The exact length, so the cleaned text is allocated once.
  std::size_t length = 0;
  forEachCleanedPiece(text, redacted, [&](std::u16string_view piece) { length += piece.size(); });
  std::u16string cleaned;
  reserveLarge(cleaned, length);
  forEachCleanedPiece(text, redacted, [&](std::u16string_view piece) { cleaned.append(piece); });
  return cleaned;
}

RedactionResult redactText(std::u16string_view text, const std::vector<Entity>& entities,
                           const Settings& settings, const std::vector<MappingEntry>& taken) {
  return redactWith(text, planFrom(entities, settings, taken));
}

RedactionResult redactText(std::u16string_view text, std::vector<Entity>&& entities,
                           const Settings& settings, const std::vector<MappingEntry>& taken) {
  return redactWith(text, planRedaction(std::move(entities), settings, taken));
}

std::map<std::u16string, std::u16string> placeholdersById(const std::vector<Entity>& entities,
                                                          const Settings& settings,
                                                          const std::vector<MappingEntry>& taken) {
  std::map<std::u16string, std::u16string> out;
  for (auto& e : planRedaction(entities, settings, taken).redactedEntities)
    out.emplace(e.id, *e.placeholder);
  return out;
}

}  // namespace qq
