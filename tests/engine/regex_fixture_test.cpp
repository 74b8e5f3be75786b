// Conformance of qq::EcmaRegex with V8 (Node 20) over the shared fixture
// data/ecmascript-regex-cases.json.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/regex/ecma_regex.h"

namespace {

// Strings are kept as UTF-16 code units so that lone surrogates survive the trip from the fixture
// to the engine. A key absent from the JSON leaves its field empty. The v8 field holds "ERR" for a
// pattern V8 rejects, otherwise text in the form runLikeFixture builds.
struct Case {
  std::u16string topic, flags, pattern, subject, v8;
};

std::string narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

// A minimal reader for the fixture's JSON: strings are decoded to UTF-16 code units as
// JavaScript does, lone surrogate escapes ("\ud800") included, which general JSON
// libraries reject.
class FixtureReader {
 public:
  explicit FixtureReader(std::string text) : s_(std::move(text)) {}

  // Reads the array as flat objects whose keys and values are all strings; a number or nested
  // object as a value makes string() throw. Commas are stepped over like white space between
  // items.
  std::vector<Case> cases() {
    std::vector<Case> out;
    std::size_t at = s_.find("\"cases\"");
    if (at == std::string::npos) throw std::runtime_error("no cases");
    // The search starts at the "cases" key, so brackets earlier in the file are passed over, and
    // p_ lands just after the opening one.
    p_ = s_.find('[', at) + 1;
    while (true) {
      skipSpace();
      if (s_[p_] == ']') break;
      if (s_[p_] == ',') {
        ++p_;
        continue;
      }
      expect('{');
      Case c;
      while (true) {
        skipSpace();
        if (s_[p_] == '}') {
          ++p_;
          break;
        }
        if (s_[p_] == ',') {
          ++p_;
          continue;
        }
        std::u16string key = string();
        skipSpace();
        expect(':');
        skipSpace();
        std::u16string value = string();
        // A key that matches none of these has already had its value consumed, so extra string
        // fields in the fixture are dropped without upsetting the position.
        if (key == u"topic") c.topic = value;
        else if (key == u"flags") c.flags = value;
        else if (key == u"pattern") c.pattern = value;
        else if (key == u"subject") c.subject = value;
        else if (key == u"v8") c.v8 = value;
      }
      out.push_back(std::move(c));
    }
    return out;
  }

 private:
  std::string s_;
  // Byte index of the next unread character in s_. The reading helpers share it and move it
  // forward, so each must leave it just past what it consumed.
  std::size_t p_ = 0;

  void skipSpace() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\n' || s_[p_] == '\r' || s_[p_] == '\t')) ++p_;
  }
  void expect(char c) {
    skipSpace();
    if (s_[p_] != c) throw std::runtime_error(std::string("expected ") + c);
    ++p_;
  }
  // Accepts both letter cases and returns 0 to 15; anything else throws, so a malformed escape
  // stops the load.
  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::runtime_error("bad hex");
  }
  // Decodes one quoted string and leaves p_ after the closing quote. Leading white space is
  // skipped by expect.
  std::u16string string() {
    expect('"');
    std::u16string out;
    while (s_[p_] != '"') {
      auto b = static_cast<unsigned char>(s_[p_]);
      if (b == '\\') {
        char e = s_[p_ + 1];
        // Both the backslash and the letter after it are consumed here, so the 'u' case finds p_
        // on its first hex digit.
        p_ += 2;
        switch (e) {
          case 'n': out.push_back(u'\n'); break;
          case 'r': out.push_back(u'\r'); break;
          case 't': out.push_back(u'\t'); break;
          case 'b': out.push_back(u'\b'); break;
          case 'f': out.push_back(u'\f'); break;
          case 'u': {
            int v = 0;
            // Builds one code unit from four digits: 00e9 runs through 0, 0, 14 and 233.
            // Surrogates are not paired up or checked; an escaped pair simply arrives as two units
            // in a row.
            for (int i = 0; i < 4; ++i) v = v * 16 + hex(s_[p_ + static_cast<std::size_t>(i)]);
            p_ += 4;
            out.push_back(static_cast<char16_t>(v));
            break;
          }
          // The quote, the slash and the backslash stand for themselves.
          default: out.push_back(static_cast<char16_t>(e)); break;
        }
        continue;
      }
      // UTF-8 sequence
      char32_t cp = 0;
      // The lead byte gives the number of continuation bytes, each of which adds six bits. For E4
      // BD A0, cp goes from 0x4 to 0x13D to 0x4F60.
      int extra = 0;
      if (b < 0x80) cp = b, extra = 0;
      else if (b >= 0xF0) cp = b & 0x07, extra = 3;
      else if (b >= 0xE0) cp = b & 0x0F, extra = 2;
      else cp = b & 0x1F, extra = 1;
      ++p_;
      for (int i = 0; i < extra; ++i, ++p_) cp = (cp << 6) | (static_cast<unsigned char>(s_[p_]) & 0x3F);
      // Code points above U+FFFF need a surrogate pair: U+1F600 leaves 0xF600, which gives D83D
      // and DE00.
      if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
      } else {
        out.push_back(static_cast<char16_t>(cp));
      }
    }
    ++p_;
    return out;
  }
};

// Binary mode keeps the bytes as stored. If the file can't be opened the text is empty, and
// cases() throws "no cases" instead of returning an empty list.
std::vector<Case> loadCases() {
  std::ifstream in(std::string(QQ_TEST_DATA_DIR) + "/ecmascript-regex-cases.json", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<Case> cases = FixtureReader(ss.str()).cases();
  // The fixture writes an empty pattern or subject as the single character U+0000 (its
  // results show it: "(?:)" matches once, at 0-0, in such a subject).
  for (Case& c : cases) {
    for (std::u16string* s : {&c.pattern, &c.subject}) {
      if (*s == std::u16string(1, u'\0')) s->clear();
    }
  }
  return cases;
}

// The fixture's result string for a global exec loop over the subject.
std::string runLikeFixture(const qq::EcmaRegex& re, const std::u16string& subject) {
  std::string out;
  bool ok = re.forEachMatch(subject, [&](const std::vector<qq::RegexSpan>& spans) {
    if (!out.empty()) out += ' ';
    // Span 0 is the whole match and stands outside the parentheses; the groups follow inside, with
    // "u" for one that took no part. The pattern (a)|b over "ab" gives "0-1(0-1) 1-2(u)".
    out += std::to_string(spans[0].start) + "-" + std::to_string(spans[0].end);
    if (spans.size() > 1) {
      out += '(';
      for (std::size_t i = 1; i < spans.size(); ++i) {
        if (i > 1) out += ',';
        out += spans[i].matched() ? std::to_string(spans[i].start) + "-" + std::to_string(spans[i].end)
                                  : std::string("u");
      }
      out += ')';
    }
    return true;
  });
  // A failed run gets its own word so that it can't pass for a subject without matches.
  if (!ok) return "FAILED";
  return out.empty() ? "none" : out;
}

// Valid ECMAScript that PCRE2 would match differently: these must report Unsupported.
// (topic, pattern) pairs; a new disagreement must not slip in unnoticed.
const std::set<std::pair<std::u16string, std::u16string>>& knownGaps() {
  // The pattern is part of the key because a topic can cover several cases, as "syntax" does here.
  static const std::set<std::pair<std::u16string, std::u16string>> gaps = {
      {u"icase: back-reference non-ASCII", u"(\u00e9)\\1"},
      {u"capture reset per iteration", u"(?:(a)|b)+"},
      {u"test262 capture reset", u"(z)((a+)?(b+)?(c))*"},
      {u"capture reset changes whole match", u"(?:(a)|b\\1)+"},
      {u"empty iteration check (a*)*", u"(a*)*"},
      {u"empty iteration check (a*)+", u"(a*)+"},
      {u"variable-length lookbehind", u"(?<=a+)b"},
      {u"lookbehind, group alternatives", u"(?<=x(a|bc))d"},
      {u"lookbehind captures (backward)", u"(?<=(\\d+)(\\d+))$"},
      {u"lookbehind with backref", u"(a)(?<=\\1)"},
      {u"syntax", u"x{99999}"},
      {u"syntax", u"\\u{110000}"},
  };
  return gaps;
}

TEST(RegexFixture, EveryCaseMatchesV8OrIsAKnownGap) {
  std::vector<Case> cases = loadCases();
  // A fixed count catches a fixture that was cut short; it has to change whenever cases are added
  // or removed.
  ASSERT_EQ(cases.size(), 121u);
  std::size_t gapsSeen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("topic '" + narrow(c.topic) + "' pattern /" + narrow(c.pattern) + "/" +
                 narrow(c.flags));
    // The "g" is added here because the expected strings list the matches of a global loop.
    std::u16string flags = u"g" + c.flags;
    qq::EcmaRegex re(c.pattern, flags);
    // Tested before "ERR", so a listed pair must report Unsupported whatever V8's result is.
    if (knownGaps().count({c.topic, c.pattern}) != 0) {
      ++gapsSeen;
      EXPECT_EQ(re.status(), qq::RegexStatus::Unsupported) << narrow(re.error());
      EXPECT_NE(re.error().find(u"Unsupported regular expression: /"), std::u16string::npos);
      continue;
    }
    if (c.v8 == u"ERR") {
      EXPECT_EQ(re.status(), qq::RegexStatus::Invalid);
      // Searching backwards from position 0 can only match at the start, so this checks a prefix.
      EXPECT_EQ(re.error().rfind(u"Invalid regular expression: /", 0), 0u) << narrow(re.error());
      continue;
    }
    // Matching makes sense only for a compiled pattern, so a failure here ends the whole test,
    // leaving later cases and the gap count unchecked.
    ASSERT_EQ(re.status(), qq::RegexStatus::Ok) << narrow(re.error());
    EXPECT_EQ(runLikeFixture(re, c.subject), narrow(c.v8));
  }
  // A listed gap whose case is gone from the fixture, or was reworded, leaves the count short and
  // fails here.
  EXPECT_EQ(gapsSeen, knownGaps().size());
}

}  // namespace
