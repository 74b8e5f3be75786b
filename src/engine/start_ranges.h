#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/text_index.h"

namespace qq {

// Offsets at which a match may start, inclusive at both ends.
struct StartRange {
  std::size_t first;
  std::size_t last;
};

// For a built-in detector, sorted disjoint ranges that hold every offset where one of its
// matches can start in the indexed text (derived from what its pattern cannot match
// without); nullopt when the detector has no such narrowing and must search everywhere.
std::optional<std::vector<StartRange>> detectorStartRanges(std::u16string_view detectorId,
                                                           const TextIndex& index);
bool hasStartRanges(std::u16string_view detectorId);

}  // namespace qq
