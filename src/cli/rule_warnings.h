#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq::cli {

// One stderr line per custom rule that ran out of matching work on `source`: its later matches
// may be missing from the output, which is otherwise complete.
void warnIncompleteRules(std::string_view source, const std::vector<std::u16string>& ruleIds,
                         const std::vector<CustomRule>& rules);

// "standard input" for "-", the path otherwise.
std::string inputName(const std::string& path);

}  // namespace qq::cli
