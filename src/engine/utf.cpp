#include "engine/utf.h"

#include <cstdint>

namespace qq {

namespace {

bool isContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Decodes UTF-8 from `i` on, handing each UTF-16 unit to `emit`. Run once to count and once to
// fill, so the result is allocated once at its exact size.
template <class Emit>
void decodeUtf8(std::string_view bytes, std::size_t i, Emit&& emit) {
  const std::size_t n = bytes.size();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  while (i < n) {
    const unsigned char b0 = data[i];
    if (b0 < 0x80) {
      emit(static_cast<char16_t>(b0));
      ++i;
      continue;
    }
    // Expected length and the allowed range of the second byte (WHATWG UTF-8 decoder).
    int need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      need = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      need = 2;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      need = 3;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      emit(u'\uFFFD');
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      const unsigned char b = data[j];
      const unsigned char l = k == 0 ? lo : 0x80;
      const unsigned char h = k == 0 ? hi : 0xBF;
      if (b < l || b > h || !isContinuation(b)) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    i = j;
    if (!ok) {
      // The maximal ill-formed subpart (lead byte plus valid continuations) is one U+FFFD.
      emit(u'\uFFFD');
    } else if (cp < 0x10000) {
      emit(static_cast<char16_t>(cp));
    } else {
      cp -= 0x10000;
      emit(static_cast<char16_t>(0xD800 + (cp >> 10)));
      emit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
  }
}

// Encodes UTF-16 as UTF-8, handing each byte to `emit`; lone surrogates become U+FFFD.
template <class Emit>
void encodeUtf8(std::u16string_view text, Emit&& emit) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      emit(static_cast<char>(cp));
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x800) {
      emit(static_cast<char>(0xC0 | (cp >> 6)));
      emit(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      emit(static_cast<char>(0xE0 | (cp >> 12)));
      emit(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      emit(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      emit(static_cast<char>(0xF0 | (cp >> 18)));
      emit(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      emit(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      emit(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view bytes, bool dropBom) {
  std::size_t start = 0;
  if (dropBom && bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
      static_cast<unsigned char>(bytes[1]) == 0xBB &&
      static_cast<unsigned char>(bytes[2]) == 0xBF) {
    start = 3;
  }
  std::size_t units = 0;
  decodeUtf8(bytes, start, [&](char16_t) { ++units; });
  std::u16string out(units, u'\0');
  char16_t* next = out.data();
  decodeUtf8(bytes, start, [&](char16_t unit) { *next++ = unit; });
  return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::size_t size = 0;
  encodeUtf8(text, [&](char) { ++size; });
  std::string out(size, '\0');
  char* next = out.data();
  encodeUtf8(text, [&](char byte) { *next++ = byte; });
  return out;
}

}  // namespace qq
