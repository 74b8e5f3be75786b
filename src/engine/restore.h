#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Puts the original values back in one left-to-right pass; at one position the longest
// placeholder wins, among equal ones the earliest entry. Unknown placeholders stay.
std::u16string restorePlaceholders(std::u16string_view text,
                                   const std::vector<MappingEntry>& mappings);

}  // namespace qq
