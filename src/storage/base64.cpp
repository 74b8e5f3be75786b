/*
 * Encodes bytes to padded Base64 with OpenSSL and decodes with a loop of its own, which skips
 * ASCII whitespace and accepts text without padding. Any other foreign character makes the decoder
 * return nothing.
 */
#include "storage/base64.h"

#include <openssl/evp.h>

namespace qq {

namespace {

int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

}  // namespace

std::string encodeBase64(std::span<const unsigned char> bytes) {
  // Four characters per started group of three bytes, plus the terminating NUL that
  // EVP_EncodeBlock writes but does not count: 4 bytes need 9.
  std::vector<unsigned char> buf(4 * ((bytes.size() + 2) / 3) + 1);
  const int length = EVP_EncodeBlock(buf.data(), bytes.data(), static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(buf.data()), static_cast<std::size_t>(length));
}

std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text) {
  std::string symbols;
  symbols.reserve(text.size());
  for (char c : text)
    if (!isAsciiSpace(c)) symbols.push_back(c);
  // "QQ==" is cut to "QQ", but "QQ=" keeps its sign, which sextet then rejects.
  if (symbols.size() % 4 == 0 && symbols.ends_with('=')) {
    symbols.pop_back();
    if (symbols.ends_with('=')) symbols.pop_back();
  }
  // A single leftover symbol holds six bits, too few for a byte.
  if (symbols.size() % 4 == 1) return std::nullopt;

  std::vector<unsigned char> out;
  out.reserve(symbols.size() * 3 / 4);
  unsigned bits = 0;
  int count = 0;
  for (char c : symbols) {
    const int value = sextet(c);
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>(bits >> count));
      // Keeps the bits not yet written; those remaining at the end are dropped.
      bits &= (1u << count) - 1;
    }
  }
  return out;
}

}  // namespace qq
