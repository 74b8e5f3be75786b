#pragma once

#include "engine/entity.h"
#include "engine/records_json.h"
#include "engine/result.h"
#include "storage/key_value_store.h"

namespace qq {

// The settings as kept on the device: the four flags, "thoroughDetection",
// "restoreAlteredPlaceholders" and "clearCopiedOriginalsAfter" (seconds), plus any members the
// stored value carried that this version does not know, kept in their stored order and written back
// as they were.
struct StoredSettings {
  Settings settings;
  Json otherFields = Json::object();
  bool operator==(const StoredSettings&) const = default;
};

// Missing, empty or unreadable values give the defaults. A known flag stored with another
// JSON type is read by its truthiness, so a hand-edited "saveHistory": 1 means on.
StoredSettings loadSettings(const KeyValueStore& store);
// Writes compact JSON: the four flags in their fixed order, "thoroughDetection": true,
// "restoreAlteredPlaceholders": false and "clearCopiedOriginalsAfter" only while they differ
// from their defaults, then the other fields. Refused when the store says no.
Status saveSettings(KeyValueStore& store, const StoredSettings& stored);

}  // namespace qq
