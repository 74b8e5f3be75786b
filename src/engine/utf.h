#pragma once

#include <string>
#include <string_view>

namespace qq {

// UTF-8 to UTF-16. Malformed bytes become U+FFFD (one per maximal ill-formed subpart, as
// browsers decode); a leading byte-order mark is dropped when `dropBom` is set.
std::u16string utf8ToUtf16(std::string_view bytes, bool dropBom = false);

// UTF-16 to UTF-8. Lone surrogates become U+FFFD so the output is always valid UTF-8.
std::string utf16ToUtf8(std::u16string_view text);
// The same, appended to `out`.
void appendUtf8(std::string& out, std::u16string_view text);

}  // namespace qq
