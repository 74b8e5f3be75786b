/*
 * Checks each kept value and copies those that cannot be read whole to a sibling key. A table
 * pairs each store key with its test, so a further value needs one more entry there. The stamp is
 * passed in, which lets one call use the same suffix for all its copies.
 */
#include "storage/unreadable_values.h"

#include <chrono>
#include <cstdio>

#include "engine/records_json.h"
#include "storage/json_text.h"

namespace qq {

namespace {

bool readableSettings(const Json& value) {
  return value.is_object();
}

// One bad rule makes the whole list unreadable, while an empty array passes.
bool readableRules(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& element : value)
    if (!customRuleFromJson(element).ok()) return false;
  return true;
}

struct Kept {
  std::string_view key;
  bool (*readable)(const Json&);
};
constexpr Kept kKept[] = {{kSettingsKey, readableSettings}, {kCustomRulesKey, readableRules}};

}  // namespace

Result<std::vector<SetAsideValue>> setAsideUnreadableValues(KeyValueStore& store,
                                                            std::string_view stamp) {
  std::vector<SetAsideValue> setAside;
  for (const Kept& kept : kKept) {
    const std::optional<std::string> text = store.get(kept.key);
    // A missing or empty value holds nothing to lose, so it is not set aside.
    if (!text || text->empty()) continue;
    const Result<Json> parsed = parseJson(*text);
    if (parsed.ok() && kept.readable(parsed.value())) continue;
    std::string asideKey = std::string(kept.key) + ".unreadable-" + std::string(stamp);
    // The raw text is stored, not the parsed form, so the copy is exact even when parsing failed.
    // A refusal ends the call at once; a copy made earlier in the loop stays in the store.
    if (!store.set(asideKey, *text))
      return Error{ErrorKind::Refused, u"An unreadable stored value could not be kept aside"};
    setAside.push_back(SetAsideValue{std::string(kept.key), std::move(asideKey)});
  }
  return Result<std::vector<SetAsideValue>>::success(std::move(setAside));
}

std::string unreadableStampNow() {
  using namespace std::chrono;
  const auto now = floor<seconds>(system_clock::now());
  // Whole days since the epoch give the date, and the remainder gives the time of day: 3 March
  // 2026, 04:05:06 UTC becomes 20260303T040506Z.
  const auto day = floor<days>(now);
  const year_month_day date(day);
  const hh_mm_ss time(now - day);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return stamp;
}

}  // namespace qq
