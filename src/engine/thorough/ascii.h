#pragma once

namespace qq::ascii {

// Character classes of the ASCII range only, as keys, numbers and identifiers use them.
inline bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
inline bool isUpper(char16_t c) {
  return c >= u'A' && c <= u'Z';
}
inline bool isLower(char16_t c) {
  return c >= u'a' && c <= u'z';
}
inline bool isLetter(char16_t c) {
  return isUpper(c) || isLower(c);
}
inline bool isAlnum(char16_t c) {
  return isDigit(c) || isLetter(c);
}

}  // namespace qq::ascii
