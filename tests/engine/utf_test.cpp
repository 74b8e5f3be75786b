#include "engine/utf.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qq {
namespace {

// The conversions take runs of ASCII several units at a time and go through a buffer 4 Ki units
// (8 KiB) at a time; every case is tried after ASCII prefixes of every length around those
// steps, so a run or a sequence cut between two steps is caught.
std::vector<std::size_t> prefixLengths() {
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 17; ++n) lengths.push_back(n);
  for (std::size_t n = 4088; n <= 4097; ++n) lengths.push_back(n);
  for (std::size_t n = 8184; n <= 8193; ++n) lengths.push_back(n);
  return lengths;
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};

TEST(Utf, DecodesAfterAsciiRunsOfEveryLength) {
  const DecodeCase cases[] = {
      {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80x", u"é中😀x"},
      {"malformed bytes, one U+FFFD per ill-formed part", "\xFF\xC3(\xE4\xB8",
       u"\uFFFD\uFFFD(\uFFFD"},
      {"surrogate code point and overlong form", "\xED\xA0\x80\xC0\xAF",
       u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"ASCII only", "plain text", u"plain text"},
  };
  for (const auto& c : cases) {
    for (const std::size_t prefix : prefixLengths()) {
      const std::string ascii(prefix, 'a');
      const std::u16string expected = std::u16string(prefix, u'a') + c.text;
      EXPECT_EQ(utf8ToUtf16(ascii + c.bytes), expected) << c.name << ", prefix " << prefix;
      EXPECT_EQ(utf8ToUtf16(ascii + c.bytes + ascii), expected + std::u16string(prefix, u'a'))
          << c.name << ", prefix and suffix " << prefix;
    }
  }
}

TEST(Utf, EncodesAfterAsciiRunsOfEveryLength) {
  const std::u16string lone = {u'\xD800', u'z', u'\xDC00'};
  for (const std::size_t prefix : prefixLengths()) {
    const std::u16string ascii(prefix, u'a');
    const std::string a(prefix, 'a');
    EXPECT_EQ(utf16ToUtf8(ascii + u"é中😀" + ascii), a + "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80" + a)
        << prefix;
    EXPECT_EQ(utf16ToUtf8(ascii + lone), a + "\xEF\xBF\xBDz\xEF\xBF\xBD") << prefix;
    EXPECT_EQ(utf16ToUtf8(ascii + u'\x7F' + u'\x80'), a + "\x7F\xC2\x80") << prefix;
  }
}

TEST(Utf, JsonEscapingWritesWhatTheJsonLibraryWrites) {
  std::u16string special = u"😀\"\\/\x7F é中";
  for (char16_t c = 0; c < 0x20; ++c) special += c;
  special += {u'\xD800', u'z', u'\xDC00', u'\xDBFF'};
  for (const std::size_t prefix : prefixLengths()) {
    const std::u16string text = std::u16string(prefix, u'a') + special;
    std::string escaped = "\"";
    appendJsonEscaped(escaped, text);
    escaped += '"';
    EXPECT_EQ(escaped, nlohmann::json(utf16ToUtf8(text))
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        << prefix;
  }
}

TEST(Utf, ByteOrderMarkIsDroppedOnlyWhenAskedAndOnlyAtTheStart) {
  EXPECT_EQ(utf8ToUtf16("\xEF\xBB\xBFok", /*dropBom=*/true), u"ok");
  EXPECT_EQ(utf8ToUtf16("\xEF\xBB\xBFok"), u"\uFEFFok");
  EXPECT_EQ(utf8ToUtf16("ok\xEF\xBB\xBF", /*dropBom=*/true), u"ok\uFEFF");
}

// Fed in pieces of every size, the stream decoder gives what whole decoding gives: sequences
// and a byte-order mark cut between pieces, malformed bytes at a cut, a cut sequence at the end.
TEST(Utf, StreamDecodingInPiecesOfEverySizeEqualsWholeDecoding) {
  const std::string inputs[] = {
      "\xEF\xBB\xBF" "ab\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z\xEF\xBB\xBF",
      "\xE4\xB8(\xF0\x9F\x98\xC3\xA9\xFF\xED\xA0\x80\xC0\xAF\x80x\xF0\x9F",
      "\xEF\xBB",
      "",
  };
  for (const std::string& input : inputs) {
    for (const bool dropBom : {true, false}) {
      const std::u16string whole = utf8ToUtf16(input, dropBom);
      for (std::size_t piece = 1; piece <= 9; ++piece) {
        Utf8StreamDecoder decoder(dropBom);
        std::u16string out;
        for (std::size_t at = 0; at < input.size(); at += piece)
          decoder.feed(std::string_view(input).substr(at, piece), out);
        decoder.finish(out);
        EXPECT_EQ(out, whole) << "piece " << piece << ", bom " << dropBom << ", input "
                              << testing::PrintToString(input);
      }
    }
  }
}

TEST(Utf, LargeTextRoundTrips) {
  std::u16string text;
  for (int i = 0; i < 300'000; ++i) text += u"line 中文 😀 text\n";
  EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(text)), text);
}

}  // namespace
}  // namespace qq
