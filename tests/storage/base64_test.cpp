/*
 * Checks Base64 encoding against fixed texts, and decoding with the leniency of a browser's atob.
 */
#include "storage/base64.h"

#include <gtest/gtest.h>

namespace qq {
namespace {

using Bytes = std::vector<unsigned char>;

TEST(Base64, EncodesWithPaddingAndNoLineBreaks) {
  Bytes bytes(16);
  for (unsigned char i = 0; i < 16; ++i) bytes[i] = i;
  EXPECT_EQ(encodeBase64(bytes), "AAECAwQFBgcICQoLDA0ODw==");
  EXPECT_EQ(encodeBase64(Bytes(12, 0x22)), "IiIiIiIiIiIiIiIi");
  // 100 bytes make 136 characters, well past the 76 at which MIME encoders break lines.
  EXPECT_EQ(encodeBase64(Bytes(100, 0xFF)).find('\n'), std::string::npos);
  EXPECT_EQ(encodeBase64({}), "");
}

TEST(Base64, DecodesAsAtobDoes) {
  // Whitespace and missing padding are accepted, wrong padding is not. "AB" gives one zero byte
  // and its four spare bits are dropped; the five characters of "AAECA" leave one over, which
  // cannot make a byte.
  const struct {
    const char* text;
    std::optional<Bytes> bytes;
  } cases[] = {
      {"AAECAw==", Bytes{0, 1, 2, 3}},
      {"AAECAw", Bytes{0, 1, 2, 3}},
      {" AAE\tC\nAw=\r=\f", Bytes{0, 1, 2, 3}},
      {"AB==", Bytes{0}},
      {"AB", Bytes{0}},
      {"", Bytes{}},
      {"AAECA", std::nullopt},
      {"AAECAw=", std::nullopt},
      {"AA=C", std::nullopt},
      {"A===", std::nullopt},
      {"AA-_", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeBase64(c.text), c.bytes) << c.text;
}

}  // namespace
}  // namespace qq
