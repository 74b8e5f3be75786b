/*
 * Converts UTF-16 to UTF-8 in two passes over the same code point walk: the first adds up the
 * length, the second writes into a buffer of that size. Both take their lengths from utf8Length,
 * which keeps the writes inside the buffer.
 */
#include "storage/secure_bytes.h"

namespace qq {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHigh(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool isLow(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Walks the code points of UTF-16 text, lone surrogates replaced.
template <class OnCodePoint>
void forEachCodePoint(std::u16string_view text, OnCodePoint&& onCodePoint) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (isHigh(c) && i + 1 < text.size() && isLow(text[i + 1])) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which secureUtf8 writes
      // as F0 9F 98 80.
      onCodePoint(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      // The low half is used up; visited again, it would come out as a replacement character.
      ++i;
    } else if (isHigh(c) || isLow(c)) {
      onCodePoint(kReplacement);
    } else {
      onCodePoint(static_cast<char32_t>(c));
    }
  }
}

std::size_t utf8Length(char32_t cp) {
  return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

}  // namespace

SecureBytes secureUtf8(std::u16string_view text) {
  std::size_t size = 0;
  forEachCodePoint(text, [&](char32_t cp) { size += utf8Length(cp); });
  // Sized before a byte is written, so no growing buffer leaves an unwiped copy behind.
  SecureBytes out(size);
  unsigned char* p = out.data();
  auto put = [&p](char32_t bits) { *p++ = static_cast<unsigned char>(bits); };
  forEachCodePoint(text, [&](char32_t cp) {
    switch (utf8Length(cp)) {
      case 1:
        put(cp);
        break;
      case 2:
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
        break;
      case 3:
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
        break;
      default:
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
  });
  return out;
}

}  // namespace qq
