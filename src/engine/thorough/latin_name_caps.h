#pragma once

#include <string_view>
#include <vector>

#include "engine/thorough/latin_name_handles.h"

namespace qq {

// Names written in capitals on a line of their own, or as the whole value of a "Label:" line,
// as CV headers and forms write them ("AMARA OKAFOR", "Name: LI WEI"): two or three words, no
// everyday word among them, a listed given name first and a listed surname last (on a line of
// its own, one of the two is enough).
std::vector<NameSpan> findCapitalNameLines(std::u16string_view text);

}  // namespace qq
