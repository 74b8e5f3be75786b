/*
 * Builds prefixed identifiers from 16 random bytes written as lower-case hex, with a
 * clock-and-random form when the secure source reports failure.
 */
#include "engine/make_id.h"

#include <openssl/rand.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <random>

namespace qq {

namespace {

// Used only when the secure source refuses: time in ms and random hex digits.
std::u16string fallbackId(std::u16string_view prefix) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  std::random_device rd;
  char buf[64];
  // The mask keeps the second number within five hex digits, so the random tail is always 13
  // digits long.
  std::snprintf(buf, sizeof buf, "-%lld-%08x%05x", static_cast<long long>(ms), rd(),
                rd() & 0xFFFFF);
  std::u16string out(prefix);
  for (const char* p = buf; *p; ++p) out.push_back(static_cast<char16_t>(*p));
  return out;
}

}  // namespace

std::u16string makeId(std::u16string_view prefix) {
  std::array<unsigned char, 16> b{};
  if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) return fallbackId(prefix);
  // The top four bits of byte 6 become the version, 4, and the top two of byte 8 the variant,
  // binary 10: 0xE7 would turn into 0x47 and 0xA7 respectively.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string out(prefix);
  out.push_back(u'-');
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Hyphens before these bytes give the 8-4-4-4-12 digit grouping.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back(u'-');
    out.push_back(kHex[b[i] >> 4]);
    out.push_back(kHex[b[i] & 0x0F]);
  }
  return out;
}

}  // namespace qq
