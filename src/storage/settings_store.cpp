/*
 * Reads and writes the settings as one JSON object under a single key. Both directions work from
 * the same tables of names and member pointers, so a flag added to a table is loaded and saved
 * without further code. Loading starts from the defaults and overlays what it finds; members with
 * unknown names go to otherFields, which saving appends after the known ones.
 */
#include "storage/settings_store.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "storage/json_text.h"

namespace qq {

namespace {

using Flag = bool Settings::*;
constexpr std::array<std::pair<std::string_view, Flag>, 4> kFlags = {{
    {"readablePlaceholders", &Settings::readablePlaceholders},
    {"saveHistory", &Settings::saveHistory},
    {"autoClearMapping", &Settings::autoClearMapping},
    {"localOnlyMode", &Settings::localOnlyMode},
}};

// The null member pointer tests as false, which lets callers use the result directly as a
// condition.
Flag flagNamed(std::string_view name) {
  for (const auto& [key, flag] : kFlags)
    if (key == name) return flag;
  return nullptr;
}

// Options added later than the four flags: each is written only while it differs from its
// default, so the stored record of a user who never touches it stays as it was.
struct LaterOption {
  std::string_view key;
  Flag flag;
  // Must equal the member's initial value in Settings: a value equal to byDefault is not written,
  // and loading then leaves the initial value in place.
  bool byDefault;
};
constexpr std::array<LaterOption, 2> kLaterOptions = {{
    {"thoroughDetection", &Settings::thoroughDetection, false},
    {"restoreAlteredPlaceholders", &Settings::restoreAlteredPlaceholders, true},
}};

// The pointer leads into the constant table, so it stays valid for the whole run.
const LaterOption* laterOptionNamed(std::string_view name) {
  for (const LaterOption& option : kLaterOptions)
    if (option.key == name) return &option;
  return nullptr;
}

// Seconds, written only while they differ from the default; a stored value that is not one of
// the choices reads as the default.
constexpr std::string_view kClearCopiedOriginalsKey = "clearCopiedOriginalsAfter";

std::chrono::seconds clearDelayFrom(const Json& value) {
  // Only JSON integers count, so a choice stored as a fraction such as 30.0 or as a string reads
  // as the default.
  if (!value.is_number_integer()) return kDefaultClearCopiedOriginalsAfter;
  const std::chrono::seconds stored(value.get<std::int64_t>());
  for (const std::chrono::seconds choice : kClearCopiedOriginalsChoices)
    if (choice == stored) return choice;
  return kDefaultClearCopiedOriginalsAfter;
}

Json settingsToJson(const StoredSettings& stored) {
  Json j = Json::object();
  for (const auto& [key, flag] : kFlags) j[std::string(key)] = stored.settings.*flag;
  for (const LaterOption& option : kLaterOptions) {
    const bool value = stored.settings.*option.flag;
    // For example, thoroughDetection appears only as true and restoreAlteredPlaceholders only as
    // false.
    if (value != option.byDefault) j[std::string(option.key)] = value;
  }
  const std::chrono::seconds clearDelay = stored.settings.clearCopiedOriginalsAfter;
  if (clearDelay != kDefaultClearCopiedOriginalsAfter)
    j[std::string(kClearCopiedOriginalsKey)] = clearDelay.count();
  // Known names are skipped, so an entry in otherFields cannot overwrite a setting just written or
  // bring back one left out as default.
  for (const auto& [key, value] : stored.otherFields.items())
    if (!flagNamed(key) && !laterOptionNamed(key) && key != kClearCopiedOriginalsKey)
      j[key] = value;
  return j;
}

}  // namespace

StoredSettings loadSettings(const KeyValueStore& store) {
  StoredSettings stored;
  const auto text = store.get(kSettingsKey);
  if (!text || text->empty()) return stored;
  auto parsed = parseJson(*text);
  // Text that is valid JSON but no object, such as [] or 5, also gives plain defaults with no
  // other fields.
  if (!parsed.ok() || !parsed.value().is_object()) return stored;
  for (auto& [key, value] : parsed.value().items()) {
    if (Flag flag = flagNamed(key)) {
      stored.settings.*flag = isTruthy(value);
    } else if (const LaterOption* option = laterOptionNamed(key)) {
      stored.settings.*option->flag = isTruthy(value);
    } else if (key == kClearCopiedOriginalsKey) {
      // An unlisted delay becomes the default here, and the next save then leaves the member out.
      stored.settings.clearCopiedOriginalsAfter = clearDelayFrom(value);
    } else {
      stored.otherFields[key] = std::move(value);
    }
  }
  return stored;
}

Status saveSettings(KeyValueStore& store, const StoredSettings& stored) {
  if (!store.set(kSettingsKey, dumpCompact(settingsToJson(stored))))
    return Status::failure(ErrorKind::Refused, u"The settings could not be stored");
  return succeeded();
}

}  // namespace qq
