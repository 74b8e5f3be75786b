/*
 * Lists ECMAScript's white space once and builds trimming and the blank test on that list, all
 * usable at compile time.
 */
#pragma once

#include <string_view>

namespace qq {

// ECMAScript white space and line terminators (what "\s" and String.prototype.trim use).
constexpr bool isEcmaWhitespace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

// The result is a view into the caller's text and must not outlive it.
constexpr std::u16string_view trimWhitespace(std::u16string_view s) {
  while (!s.empty() && isEcmaWhitespace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isEcmaWhitespace(s.back())) s.remove_suffix(1);
  return s;
}

constexpr bool isBlank(std::u16string_view s) {
  return trimWhitespace(s).empty();
}

}  // namespace qq
