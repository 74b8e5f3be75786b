#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "storage/key_value_store.h"

namespace qq {

// A value read at start that this version cannot read whole: not JSON, nested or sized beyond
// the JSON limits, not the kind of value kept under its key, or a rule list with a damaged
// rule. Reading it gives the defaults (or the rules still readable), and writing those back
// would lose it, so it is first copied under "<key>.unreadable-<stamp>".
struct SetAsideValue {
  std::string key;
  std::string asideKey;
};

// Copies every unreadable value of the settings and the custom rules to its sibling key, with
// `stamp` (a UTC time such as "20261215T221500Z") in the name, and leaves the original where it
// is. Refused when the store refuses a copy; the caller must then not overwrite the value.
Result<std::vector<SetAsideValue>> setAsideUnreadableValues(KeyValueStore& store,
                                                            std::string_view stamp);

// The stamp for now, in the form above.
std::string unreadableStampNow();

}  // namespace qq
