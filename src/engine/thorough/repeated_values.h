#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// So that nothing found once stays visible elsewhere: every further verbatim occurrence of a
// found value, and the single words of a found Latin-script person name used alone ("Smith"
// in "Ms. Smith" after "Jane Smith"), as "repeated-value" hits carrying the original's type,
// category, label and risk. `found` are non-overlapping entities; occurrences that overlap
// one of them are left out.
std::vector<Entity> findRepeatedValues(std::u16string_view text, const std::vector<Entity>& found);

}  // namespace qq
