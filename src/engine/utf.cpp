#include "engine/utf.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/large_buffer.h"

namespace qq {

namespace {

constexpr std::uint64_t kUnitLanes = 0x0001000100010001u;
constexpr std::uint64_t kUnitHighBits = 0x8000800080008000u;

// Conversions go through a small buffer a block at a time: no per-unit appends, and no output
// that is zero-filled first and written after.
constexpr std::size_t kBlockUnits = 4096;
constexpr std::size_t kBlockBytes = 8192;

bool isContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

bool isHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}

bool isLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

bool isSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDFFF;
}

// Whether the four UTF-16 units of the 64-bit word `w` are all below U+0080 and, for JSON, need
// no escape either. May answer false for a plain word; never true for one that is not.
template <bool Json>
bool plainAsciiWord(std::uint64_t w) {
  if (w & (kUnitLanes * 0xFF80)) return false;
  if constexpr (!Json) {
    return true;
  } else {
    // Every lane is below 0x80 here, so subtracting 0x20 sets a lane's top bit only below 0x20
    // (a borrow can only add false alarms), and the classic zero-lane test finds '"' and '\'.
    const auto hasZeroLane = [](std::uint64_t x) {
      return ((x - kUnitLanes) & ~x & kUnitHighBits) != 0;
    };
    return ((w - kUnitLanes * 0x20) & kUnitHighBits) == 0 && !hasZeroLane(w ^ (kUnitLanes * '"')) &&
           !hasZeroLane(w ^ (kUnitLanes * '\\'));
  }
}

// The most bytes one unit becomes: six for a JSON-escaped control character ("\u001f"), three
// otherwise (a surrogate pair's four bytes are two per unit).
template <bool Json>
constexpr std::size_t kMaxBytesPerUnit = Json ? 6 : 3;

char* escapeJson(char16_t c, char* out) {
  static constexpr char kHex[] = "0123456789abcdef";
  *out++ = '\\';
  switch (c) {
    case u'"':
      *out++ = '"';
      break;
    case u'\\':
      *out++ = '\\';
      break;
    case u'\b':
      *out++ = 'b';
      break;
    case u'\f':
      *out++ = 'f';
      break;
    case u'\n':
      *out++ = 'n';
      break;
    case u'\r':
      *out++ = 'r';
      break;
    case u'\t':
      *out++ = 't';
      break;
    default:
      std::memcpy(out, "u00", 3);
      out[3] = kHex[c >> 4];
      out[4] = kHex[c & 0xF];
      out += 5;
  }
  return out;
}

// Writes the unit at s[i] (with the next, for a surrogate pair) and moves `i` past it.
template <bool Json>
char* encodeUnit(const char16_t* s, std::size_t n, std::size_t& i, char* out) {
  const char16_t c = s[i++];
  if (c < 0x80) {
    if constexpr (Json) {
      if (c < 0x20 || c == u'"' || c == u'\\') return escapeJson(c, out);
    }
    *out++ = static_cast<char>(c);
    return out;
  }
  char32_t cp = c;
  if (isHighSurrogate(c) && i < n && isLowSurrogate(s[i])) {
    cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i++] - 0xDC00u);
  } else if (isSurrogate(c)) {
    cp = 0xFFFD;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return out + 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return out + 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return out + 4;
}

// Writes the UTF-8 of s[0, n) at `out`, which has room for kMaxBytesPerUnit bytes per unit, and
// returns where it ends. Lone surrogates become U+FFFD; with `Json`, quotes, backslashes and
// control characters are escaped as JSON strings write them.
template <bool Json>
char* encodeBlock(const char16_t* s, std::size_t n, char* out) {
  std::size_t i = 0;
  while (i < n) {
    if (i + 4 <= n) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      if (plainAsciiWord<Json>(word)) {
        for (std::size_t k = 0; k < 4; ++k) out[k] = static_cast<char>(s[i + k]);
        out += 4;
        i += 4;
        continue;
      }
    }
    // The four units that were not plain go one by one (a pair may take one more).
    for (const std::size_t stop = std::min(n, i + 4); i < stop;)
      out = encodeUnit<Json>(s, n, i, out);
  }
  return out;
}

template <bool Json>
void appendEncoded(std::string& out, std::u16string_view text) {
  char buffer[kBlockUnits * kMaxBytesPerUnit<Json>];
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = std::min(text.size(), i + kBlockUnits);
    // A surrogate pair is never cut between blocks.
    if (end < text.size() && isHighSurrogate(text[end - 1])) --end;
    const char* last = encodeBlock<Json>(text.data() + i, end - i, buffer);
    out.append(buffer, static_cast<std::size_t>(last - buffer));
    i = end;
  }
}

// The length of the UTF-8 of `text`, lone surrogates counted as U+FFFD.
std::size_t utf8Length(std::u16string_view text) {
  std::size_t bytes = text.size();
  std::size_t i = 0;
  while (i < text.size()) {
    if (i + 4 <= text.size()) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      if (plainAsciiWord<false>(word)) {
        i += 4;
        continue;
      }
    }
    const char16_t u = text[i++];
    bytes += static_cast<std::size_t>(u >= 0x80) + (u >= 0x800);
    // A pair makes four bytes, not the six its units make alone.
    if (isHighSurrogate(u) && i < text.size() && isLowSurrogate(text[i])) bytes -= 2;
  }
  return bytes;
}

// Decodes the UTF-8 sequences of data[0, n) that start before `end`, from `i` on, into `out`,
// and sets `i` past the last one. A sequence may read on past `end`, and so may a word of ASCII,
// so `out` needs room for (end - i) + 8 units. Malformed bytes become U+FFFD, one per maximal
// ill-formed subpart, as browsers decode (WHATWG).
char16_t* decodeBlock(const unsigned char* data, std::size_t n, std::size_t& i, std::size_t end,
                      char16_t* out) {
  while (i < end) {
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, data + i, 8);
      if ((word & 0x8080808080808080u) == 0) {
        for (std::size_t k = 0; k < 8; ++k) out[k] = data[i + k];
        out += 8;
        i += 8;
        continue;
      }
    }
    const unsigned char b0 = data[i];
    if (b0 < 0x80) {
      *out++ = b0;
      ++i;
      continue;
    }
    // Expected length and the allowed range of the second byte.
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
      *out++ = u'\uFFFD';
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
      *out++ = u'\uFFFD';
    } else if (cp < 0x10000) {
      *out++ = static_cast<char16_t>(cp);
    } else {
      cp -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  return out;
}

void appendDecoded(std::u16string& out, std::string_view bytes) {
  char16_t buffer[kBlockBytes + 8];
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char16_t* last =
        decodeBlock(data, bytes.size(), i, std::min(bytes.size(), i + kBlockBytes), buffer);
    out.append(buffer, static_cast<std::size_t>(last - buffer));
  }
}

bool startsWithBom(std::string_view bytes) {
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
         static_cast<unsigned char>(bytes[1]) == 0xBB &&
         static_cast<unsigned char>(bytes[2]) == 0xBF;
}

// Where the last complete sequence of `bytes` ends: a lead byte among the last three bytes whose
// sequence needs more bytes than follow it waits for the next piece. Bytes after an ASCII byte
// or a complete sequence are decoded now, as whole decoding would.
std::size_t completeEnd(std::string_view bytes) {
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if (b < 0x80) break;
    if (b >= 0xC0) {
      const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      return back < need ? bytes.size() - back : bytes.size();
    }
  }
  return bytes.size();
}

}  // namespace

Utf8StreamDecoder::Utf8StreamDecoder(bool dropBom) : bomUndecided_(dropBom) {}

void Utf8StreamDecoder::feed(std::string_view bytes, std::u16string& out) {
  // Only a cut sequence or a byte-order mark not yet decided is held over; the rest is decoded
  // where it lies.
  std::string_view pending = bytes;
  if (!held_.empty() || bomUndecided_) {
    held_.append(bytes);
    pending = held_;
  }
  // A byte-order mark may arrive in more than one piece.
  if (bomUndecided_) {
    if (pending.size() < 3) return;
    if (startsWithBom(pending)) pending.remove_prefix(3);
    bomUndecided_ = false;
  }
  const std::size_t end = completeEnd(pending);
  appendDecoded(out, pending.substr(0, end));
  std::string rest(pending.substr(end));
  held_ = std::move(rest);
}

void Utf8StreamDecoder::finish(std::u16string& out) {
  appendDecoded(out, std::string_view(held_).substr(bomUndecided_ && startsWithBom(held_) ? 3 : 0));
  held_.clear();
  bomUndecided_ = false;
}

void appendUtf8(std::string& out, std::u16string_view text) {
  appendEncoded<false>(out, text);
}

void appendJsonEscaped(std::string& out, std::u16string_view text) {
  appendEncoded<true>(out, text);
}

std::u16string utf8ToUtf16(std::string_view bytes, bool dropBom) {
  if (dropBom && startsWithBom(bytes)) bytes.remove_prefix(3);
  std::u16string out;
  // Never more units than bytes; the room not needed is never touched.
  reserveLarge(out, bytes.size());
  appendDecoded(out, bytes);
  return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  reserveLarge(out, utf8Length(text));
  appendUtf8(out, text);
  return out;
}

}  // namespace qq
