#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qq {

// Standard alphabet with "=" padding and no line breaks.
std::string encodeBase64(std::span<const unsigned char> bytes);
// Decodes as a browser's atob does: ASCII white space is skipped and the padding may be
// left out; any other character outside the alphabet fails.
std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text);

}  // namespace qq
