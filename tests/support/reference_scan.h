#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq::test {

// The scan done the plain way: every detector's pattern over the whole text, one after
// another, then overlap resolution. The optimised scan must give exactly this.
std::vector<Entity> referenceScan(std::u16string_view text, Profile profile,
                                  const std::vector<CustomRule>& customRules = {},
                                  const std::vector<ManualMark>& manualMarks = {});

}  // namespace qq::test
