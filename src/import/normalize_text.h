#pragma once

#include <string>
#include <string_view>

namespace qq {

// Line ends become LF; inside each line runs of spaces and tabs shrink to one space; each line
// is trimmed of white space; empty lines are dropped. No leading or trailing LF remains.
std::u16string normalizeExtractedText(std::u16string_view text);

}  // namespace qq
