#include "engine/utf.h"

#include <cstdint>
#include <cstring>

#include "engine/large_buffer.h"

namespace qq {

namespace {

bool isContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The length of the run of units below 0x80 at `data` (UTF-8 bytes or UTF-16 units), a 64-bit
// word at a time where it can.
template <class Unit>
std::size_t asciiRun(const Unit* data, std::size_t n) {
  constexpr std::size_t kPerWord = 8 / sizeof(Unit);
  constexpr std::uint64_t kNotAscii = sizeof(Unit) == 1 ? 0x8080808080808080u : 0xFF80FF80FF80FF80u;
  std::size_t i = 0;
  for (; i + kPerWord <= n; i += kPerWord) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    if (word & kNotAscii) break;
  }
  while (i < n && data[i] < 0x80) ++i;
  return i;
}

// Decodes UTF-8 from `i` on into `sink`: `sink.ascii(bytes, count)` for a run of ASCII and
// `sink.unit(u)` for every other UTF-16 unit. Run once to count and once to fill, so the result
// is allocated once at its exact size.
template <class Sink>
void decodeUtf8(std::string_view bytes, std::size_t i, Sink& sink) {
  const std::size_t n = bytes.size();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  while (i < n) {
    if (const std::size_t run = asciiRun(data + i, n - i); run > 0) {
      sink.ascii(data + i, run);
      i += run;
      continue;
    }
    const unsigned char b0 = data[i];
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
      sink.unit(u'\uFFFD');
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
      sink.unit(u'\uFFFD');
    } else if (cp < 0x10000) {
      sink.unit(static_cast<char16_t>(cp));
    } else {
      cp -= 0x10000;
      sink.unit(static_cast<char16_t>(0xD800 + (cp >> 10)));
      sink.unit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
  }
}

// Encodes UTF-16 as UTF-8 into `sink`: `sink.ascii(units, count)` for a run below U+0080 and
// `sink.byte(b)` for every other byte; lone surrogates become U+FFFD.
template <class Sink>
void encodeUtf8(std::u16string_view text, Sink& sink) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (const std::size_t run = asciiRun(text.data() + i, n - i); run > 0) {
      sink.ascii(text.data() + i, run);
      i += run - 1;
      continue;
    }
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x800) {
      sink.byte(static_cast<char>(0xC0 | (cp >> 6)));
      sink.byte(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      sink.byte(static_cast<char>(0xE0 | (cp >> 12)));
      sink.byte(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      sink.byte(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      sink.byte(static_cast<char>(0xF0 | (cp >> 18)));
      sink.byte(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      sink.byte(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      sink.byte(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
}

struct Counter {
  std::size_t size = 0;
  template <class Unit>
  void ascii(const Unit*, std::size_t count) {
    size += count;
  }
  void unit(char16_t) { ++size; }
  void byte(char) { ++size; }
};

// Writes into a buffer already sized by a Counter run.
template <class Out>
struct Filler {
  Out* next;
  template <class Unit>
  void ascii(const Unit* units, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) next[k] = static_cast<Out>(units[k]);
    next += count;
  }
  void unit(char16_t u) { *next++ = u; }
  void byte(char b) { *next++ = b; }
};

// Appends to a string of unknown final size.
struct Appender {
  std::string& out;
  void ascii(const char16_t* units, std::size_t count) {
    const std::size_t at = out.size();
    out.resize(at + count);
    for (std::size_t k = 0; k < count; ++k) out[at + k] = static_cast<char>(units[k]);
  }
  void byte(char b) { out.push_back(b); }
};

// Appends decoded units to a string of unknown final size.
struct UnitAppender {
  std::u16string& out;
  void ascii(const unsigned char* bytes, std::size_t count) {
    const std::size_t at = out.size();
    out.resize(at + count);
    for (std::size_t k = 0; k < count; ++k) out[at + k] = bytes[k];
  }
  void unit(char16_t u) { out.push_back(u); }
};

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
  held_.append(bytes);
  // A byte-order mark may arrive in more than one piece.
  if (bomUndecided_) {
    if (held_.size() < 3) return;
    if (startsWithBom(held_)) held_.erase(0, 3);
    bomUndecided_ = false;
  }
  const std::size_t end = completeEnd(held_);
  UnitAppender appender{out};
  decodeUtf8(std::string_view(held_).substr(0, end), 0, appender);
  held_.erase(0, end);
}

void Utf8StreamDecoder::finish(std::u16string& out) {
  UnitAppender appender{out};
  decodeUtf8(held_, bomUndecided_ && startsWithBom(held_) ? 3 : 0, appender);
  held_.clear();
  bomUndecided_ = false;
}

void appendUtf8(std::string& out, std::u16string_view text) {
  Appender appender{out};
  encodeUtf8(text, appender);
}

std::u16string utf8ToUtf16(std::string_view bytes, bool dropBom) {
  const std::size_t start = dropBom && startsWithBom(bytes) ? 3 : 0;
  Counter counter;
  decodeUtf8(bytes, start, counter);
  std::u16string out;
  reserveLarge(out, counter.size);
  out.resize(counter.size);
  Filler<char16_t> filler{out.data()};
  decodeUtf8(bytes, start, filler);
  return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
  Counter counter;
  encodeUtf8(text, counter);
  std::string out;
  reserveLarge(out, counter.size);
  out.resize(counter.size);
  Filler<char> filler{out.data()};
  encodeUtf8(text, filler);
  return out;
}

}  // namespace qq
