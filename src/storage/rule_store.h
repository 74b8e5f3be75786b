#pragma once

#include <vector>

#include "engine/entity.h"
#include "engine/result.h"
#include "storage/key_value_store.h"

namespace qq {

// The stored rule list as it was written; rules are not re-validated. A value that is not
// an array gives an empty list, and an element that is not a rule record is left out.
std::vector<CustomRule> loadCustomRules(const KeyValueStore& store);
// Writes the list as a compact JSON array in list order; Refused when the store says no.
Status saveCustomRules(KeyValueStore& store, const std::vector<CustomRule>& rules);

}  // namespace qq
