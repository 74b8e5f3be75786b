// qq::EcmaRegex beyond the fixture: messages, budgets, large inputs, translation of \s,
// thread safety and the narrowness of the "unsupported" rules.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/regex/ecma_regex.h"

namespace {

using qq::EcmaRegex;
using qq::MatchBudget;
using qq::RegexSpan;
using qq::RegexStatus;

std::string narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

std::vector<std::pair<std::int64_t, std::int64_t>> matches(const EcmaRegex& re,
                                                           std::u16string_view text) {
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  re.forEachMatch(text, [&](const std::vector<RegexSpan>& spans) {
    out.emplace_back(spans[0].start, spans[0].end);
    return true;
  });
  return out;
}

TEST(RegexMessages, InvalidPatternsUseV8Wording) {
  struct Expect {
    const char16_t* pattern;
    const char16_t* flags;
    const char16_t* message;
  };
  const Expect cases[] = {
      {u"(a", u"", u"Invalid regular expression: /(a/: Unterminated group"},
      {u"(", u"gi", u"Invalid regular expression: /(/gi: Unterminated group"},
      {u"(", u"ig", u"Invalid regular expression: /(/gi: Unterminated group"},
      {u"(", u"i", u"Invalid regular expression: /(/i: Unterminated group"},
      {u"a)", u"", u"Invalid regular expression: /a)/: Unmatched ')'"},
      {u"a**", u"", u"Invalid regular expression: /a**/: Nothing to repeat"},
      {u"{1}", u"", u"Invalid regular expression: /{1}/: Nothing to repeat"},
      {u"[a", u"", u"Invalid regular expression: /[a/: Unterminated character class"},
      {u"a\\", u"", u"Invalid regular expression: /a\\/: \\ at end of pattern"},
      {u"[\\", u"", u"Invalid regular expression: /[\\/: \\ at end of pattern"},
      {u"x{2,1}", u"", u"Invalid regular expression: /x{2,1}/: numbers out of order in {} quantifier"},
      {u"[z-a]", u"", u"Invalid regular expression: /[z-a]/: Range out of order in character class"},
      {u"(?i)a", u"", u"Invalid regular expression: /(?i)a/: Invalid group"},
      {u"(?<1a>x)", u"", u"Invalid regular expression: /(?<1a>x)/: Invalid capture group name"},
      {u"(?<a>x)(?<a>y)", u"", u"Invalid regular expression: /(?<a>x)(?<a>y)/: Duplicate capture group name"},
      {u"(?<a>x)\\k<b>", u"", u"Invalid regular expression: /(?<a>x)\\k<b>/: Invalid named capture referenced"},
      {u"(?<a>x)\\k", u"", u"Invalid regular expression: /(?<a>x)\\k/: Invalid named reference"},
      {u"(?<a>x)[\\k]", u"", u"Invalid regular expression: /(?<a>x)[\\k]/: Invalid escape"},
      {u"(?<=a)*", u"", u"Invalid regular expression: /(?<=a)*/: Invalid quantifier"},
      {u"(?<a\\u00>x)", u"", u"Invalid regular expression: /(?<a\\u00>x)/: Invalid Unicode escape"},
      {u"a", u"x", u"Invalid flags supplied to RegExp constructor 'x'"},
      {u"a", u"gg", u"Invalid flags supplied to RegExp constructor 'gg'"},
      {u"a", u"gm", u"Invalid flags supplied to RegExp constructor 'gm'"},
  };
  for (const Expect& e : cases) {
    EcmaRegex re(e.pattern, e.flags);
    EXPECT_EQ(re.status(), RegexStatus::Invalid) << narrow(e.pattern);
    EXPECT_FALSE(re.ok());
    EXPECT_EQ(narrow(re.error()), narrow(e.message));
    std::vector<RegexSpan> spans;
    EXPECT_EQ(re.search(u"aaa", 0, spans), EcmaRegex::Search::Failed);
  }
}

TEST(RegexMessages, UnsupportedNamesTheConstruct) {
  struct Expect {
    const char16_t* pattern;
    const char16_t* flags;
    const char* construct;
  };
  const Expect cases[] = {
      {u"x{99999}", u"", "a repeat count above 65535"},
      {u"(?<=a+)b", u"", "a lookbehind whose length is not fixed"},
      {u"(.)\\1", u"i", "a back-reference with the i flag"},
      {u"([\u00e0-\u00ff])\\1", u"i", "a back-reference with the i flag"},
      {u"(?:(a)|b)+", u"", "a capture group that an iteration of its repeated group can skip"},
      {u"(a*)*", u"", "a capture group inside a repeated group that can match the empty string"},
      {u"(?:|a)*", u"", "a repeated group that prefers an empty match to a longer one"},
  };
  for (const Expect& e : cases) {
    EcmaRegex re(e.pattern, e.flags);
    EXPECT_EQ(re.status(), RegexStatus::Unsupported) << narrow(e.pattern);
    std::string message = narrow(re.error());
    EXPECT_EQ(message.rfind("Unsupported regular expression: /", 0), 0u) << message;
    EXPECT_NE(message.find(e.construct), std::string::npos) << message;
  }
  EXPECT_EQ(narrow(EcmaRegex(u"x{99999}", u"gi").error()).rfind(
                "Unsupported regular expression: /x{99999}/gi: a repeat count above 65535", 0),
            0u);
}

TEST(RegexMessages, OkHasNoError) {
  EcmaRegex re(u"a(b)c", u"gi");
  EXPECT_TRUE(re.ok());
  EXPECT_TRUE(re.error().empty());
  EXPECT_TRUE(re.global());
  EXPECT_TRUE(re.ignoreCase());
  EXPECT_EQ(re.groupCount(), 1u);
  EcmaRegex plain(u"(?<n>a)(?:b)(?=(c))", u"");
  EXPECT_FALSE(plain.global());
  EXPECT_FALSE(plain.ignoreCase());
  EXPECT_EQ(plain.groupCount(), 2u);
}

// Ordinary patterns that repeat a group with captures stay supported.
TEST(RegexSupport, CommonRepeatedCapturesAreSupported) {
  const char16_t* patterns[] = {
      u"(\\d{3}-)+\\d{4}",
      u"(?:(\\w+)\\.)+com",
      u"(\\w+)(?:,\\s*(\\w+))*",
      u"((?:\\d[ -]?){16,19})(?!\\d)",
      u"(?:(a)(b))+",
      u"(?:(\\w)\\1)+",
      u"(?<=\\$)\\d+",
      u"(?<!\\w)(?:foo|barbaz)",
      u"(?<=^|[^\\d])\\d{6}",
      u"(a|b)*c",
  };
  // Case-insensitive back-references to groups that can only capture text whose case
  // equivalents are ASCII (PCRE2 folds those alike).
  const char16_t* caseless[] = {u"(['\"]).*?\\1", u"(\\w+)\\s+\\1", u"([a-z])\\1", u"(\\d)\\1"};
  for (const char16_t* p : caseless) {
    EXPECT_TRUE(EcmaRegex(p, u"gi").ok()) << narrow(p);
  }
  EcmaRegex doubled(u"\\b(\\w+)\\s+\\1\\b", u"gi");
  std::vector<RegexSpan> found;
  ASSERT_EQ(doubled.search(u"say The the word", 0, found), EcmaRegex::Search::Found);
  EXPECT_EQ(found[0].start, 4);
  EXPECT_EQ(found[0].end, 11);
  for (const char16_t* p : patterns) {
    EXPECT_TRUE(EcmaRegex(p, u"g").ok()) << narrow(p) << ": " << narrow(EcmaRegex(p, u"g").error());
  }
  EcmaRegex re(u"(?:(\\w+)\\.)+com", u"g");
  std::vector<RegexSpan> spans;
  ASSERT_EQ(re.search(u"mail.example.com", 0, spans), EcmaRegex::Search::Found);
  EXPECT_EQ(spans[0].start, 0);
  EXPECT_EQ(spans[0].end, 16);
  EXPECT_EQ(spans[1].start, 5);
  EXPECT_EQ(spans[1].end, 12);
}

// The 33 built-in detectors' patterns as the catalogue spells them (vendor prefixes reduced to
// their shapes) must translate and compile.
TEST(RegexSupport, CatalogueShapedPatternsCompile) {
  struct P {
    const char16_t* source;
    const char16_t* flags;
  };
  const P patterns[] = {
      {u"-----BEGIN[A-Z0-9 ]* PRIVATE KEY-----[\\s\\S]*?-----END[A-Z0-9 ]* PRIVATE KEY-----", u"g"},
      {u"\\b(?:postgres(?:ql)?|mysql|mariadb|mongodb(?:\\+srv)?|redis):\\/\\/[^\\s\"'<>`]+", u"gi"},
      {u"\\beyJ[A-Za-z0-9_-]{8,}\\.[A-Za-z0-9_-]{8,}\\.[A-Za-z0-9_-]{8,}\\b", u"g"},
      {u"\\bBearer\\s+([A-Za-z0-9._~+/=-]{16,})", u"gi"},
      {u"\\bBasic\\s+([A-Za-z0-9+/=]{16,})", u"gi"},
      {u"\\b(?:password|secret|token)\\b\\s*[:=]\\s*[\"']?([^\"'\\s,&#;]{8,})", u"gi"},
      {u"\\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}\\b", u"gi"},
      {u"(?:\\+?\\d{1,3}[\\s.-]?)?(?:\\(?\\d{3}\\)?[\\s.-]?)\\d{3}[\\s.-]?\\d{4}\\b", u"g"},
      {u"(^|[^\\d])((?:\\+?86[-\\s]?)?1[3-9]\\d[-\\s]?\\d{4}[-\\s]?\\d{4})(?!\\d)", u"g"},
      {u"(^|[^\\u4e00-\\u9fa5A-Za-z])(?:\u5fae\u4fe1\u53f7|\u5fae\u4fe1|wechat|weixin|wx)\\s*[:\uff1a=-]\\s*([A-Za-z][-_A-Za-z0-9]{5,19})", u"gi"},
      {u"(?:QQ\u53f7|QQ|qq|\u6263\u6263)\\s*[:\uff1a=-]\\s*([1-9]\\d{4,11})", u"g"},
      {u"(?:\u4f01\u4e1a\u5fae\u4fe1|\u4f01\u5fae|wecom|work\\s*wechat)\\s*[:\uff1a=-]\\s*([A-Za-z0-9._-]{3,64})", u"gi"},
      {u"\\bhttps?:\\/\\/[^\\s\"'<>`]+", u"gi"},
      {u"\\b\\d{3}-\\d{2}-\\d{4}\\b", u"g"},
      {u"\\b[A-Z]{2}\\d{2}[A-Z0-9]{11,30}\\b", u"g"},
      {u"(^|[^A-Za-z0-9])(\\d{6}(?:18|19|20)\\d{2}(?:0[1-9]|1[0-2])(?:0[1-9]|[12]\\d|3[01])\\d{3}[\\dXx])(?![A-Za-z0-9])", u"g"},
      {u"(^|[^A-Z0-9])([0-9A-HJ-NPQRTUWXY]{18})(?![A-Z0-9])", u"gi"},
      {u"(?:\u94f6\u884c\u5361\u53f7|\u94f6\u884c\u5361|\u5361\u53f7|\u501f\u8bb0\u5361)\\s*[:\uff1a=-]\\s*((?:\\d[ -]?){16,19})(?!\\d)", u"g"},
      {u"\\b(?:\\d[ -]*?){13,19}\\b", u"g"},
      {u"\\b(?:(?:25[0-5]|2[0-4]\\d|1?\\d?\\d)\\.){3}(?:25[0-5]|2[0-4]\\d|1?\\d?\\d)\\b", u"g"},
      {u"\\b(?:localhost|[a-z0-9][a-z0-9.-]*\\.(?:internal|local|corp|lan|dev|staging))\\b", u"gi"},
      {u"\\b(?:[0-9A-F]{2}[:-]){5}[0-9A-F]{2}\\b", u"gi"},
      {u"\\b(?:name|candidate|employee|client|customer|contact)\\s*[:=-]\\s*([A-Z][a-z]+(?:\\s+[A-Z][a-z]+){1,2})\\b", u"g"},
      {u"(?:\u59d3\u540d|\u8054\u7cfb\u4eba)\\s*[:\uff1a=-]\\s*([\\u4e00-\\u9fa5\u00b7]{2,8})", u"g"},
      {u"(?:\u5730\u5740|\u4f4f\u5740)\\s*[:\uff1a=-]\\s*([\\u4e00-\\u9fa5]{2,}(?:\u7701|\u5e02|\u81ea\u6cbb\u533a|\u533a|\u53bf)[\\u4e00-\\u9fa5A-Za-z0-9\uff08\uff09()#\\-\u2014]{4,80})", u"g"},
      {u"\\b(?:company|employer|organization|client)\\s*[:=-]\\s*([A-Z][A-Za-z0-9&., -]{2,50})\\b", u"g"},
      {u"[),.;:!?]+$", u""},
  };
  for (const P& p : patterns) {
    EcmaRegex re(p.source, p.flags);
    EXPECT_TRUE(re.ok()) << narrow(p.source) << ": " << narrow(re.error());
  }
}

TEST(RegexTranslation, WhiteSpaceIsEcmaScripts) {
  // Every ECMAScript white space and line terminator, and U+0085 / U+180E which are not.
  const std::u16string ws = u"\t\n\v\f\r \u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005"
                            u"\u2006\u2007\u2008\u2009\u200a\u2028\u2029\u202f\u205f\u3000\ufeff";
  EcmaRegex s(u"\\s", u"g");
  EXPECT_EQ(matches(s, ws).size(), ws.size());
  EXPECT_TRUE(matches(s, u"\u0085\u180e\u200b").empty());
  EcmaRegex cls(u"[\\s]", u"g");
  EXPECT_EQ(matches(cls, ws).size(), ws.size());
  EcmaRegex notS(u"[^\\s]+", u"g");
  EXPECT_TRUE(matches(notS, ws).empty());

  // A keyword followed by an ideographic space (the case PCRE2's ASCII \s misses).
  EcmaRegex kv(u"\\bpassword\\s*[:=]\\s*(\\S+)", u"gi");
  std::vector<RegexSpan> spans;
  std::u16string text = u"PASSWORD\u3000=\u3000hunter22\u3000next";
  ASSERT_EQ(kv.search(text, 0, spans), EcmaRegex::Search::Found);
  EXPECT_EQ(spans[1].start, 11);
  EXPECT_EQ(spans[1].end, 19);

  EcmaRegex nonSpace(u"\\S+", u"g");
  auto words = matches(nonSpace, u"a\u3000b\ufeffc");
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[1], std::make_pair(std::int64_t{2}, std::int64_t{3}));
}

TEST(RegexTranslation, CaseInsensitiveFollowsCanonicalize) {
  EcmaRegex sigma(u"\u03c3+", u"gi");
  EXPECT_EQ(matches(sigma, u"\u03a3\u03c2\u03c3"), (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 3}}));
  EcmaRegex s(u"s", u"gi");
  EXPECT_EQ(matches(s, u"S\u017fs").size(), 2u);  // not U+017F LONG S
  EcmaRegex w(u"\\w", u"gi");
  EXPECT_TRUE(matches(w, u"\u017f\u212a").empty());
  EcmaRegex notLatin(u"[^a-z\u00e0-\u00fe]", u"gi");
  EXPECT_EQ(matches(notLatin, u"A\u00c9\u017f").size(), 1u);
}

TEST(RegexSearch, OffsetsAnchorsAndLookbehind) {
  EcmaRegex caret(u"^a", u"g");
  std::vector<RegexSpan> spans;
  EXPECT_EQ(caret.search(u"aa", 1, spans), EcmaRegex::Search::NotFound);
  EXPECT_EQ(caret.search(u"aa", 3, spans), EcmaRegex::Search::NotFound);
  EcmaRegex behind(u"(?<=a)b", u"g");
  ASSERT_EQ(behind.search(u"ab", 1, spans), EcmaRegex::Search::Found);
  EXPECT_EQ(spans[0].start, 1);
  EcmaRegex empty(u"", u"g");
  EXPECT_EQ(matches(empty, u"").size(), 1u);
  EXPECT_EQ(matches(empty, std::u16string_view()).size(), 1u);
  // Lone surrogates in the text are ordinary code units.
  EcmaRegex dot(u".", u"g");
  std::u16string lone = u"a";
  lone.push_back(static_cast<char16_t>(0xD800));
  lone += u"b";
  EXPECT_EQ(matches(dot, lone).size(), 3u);
}

TEST(RegexBudget, UserRuleStopsExponentialBacktracking) {
  EcmaRegex re(u"(a|aa)+$", u"g", MatchBudget::UserRule);
  ASSERT_TRUE(re.ok());
  std::u16string text(40, u'a');
  text += u"b";
  auto start = std::chrono::steady_clock::now();
  std::vector<RegexSpan> spans;
  EXPECT_EQ(re.search(text, 0, spans), EcmaRegex::Search::Failed);
  bool completed = re.forEachMatch(text, [](const std::vector<RegexSpan>&) { return true; });
  EXPECT_FALSE(completed);
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 500);
}

TEST(RegexBudget, BuiltInHandlesMegabytePemBlock) {
  std::u16string text = u"prefix\n-----BEGIN RSA PRIVATE KEY-----\n";
  while (text.size() < 1'000'000) {
    text += u"MIIEowIBAAKCAQEAu1SU1LfVLPHCozMxH2Mo4lgOEePzNm0tRgeLezV6ffAt0gun\n";
  }
  text += u"-----END RSA PRIVATE KEY-----\nsuffix";
  EcmaRegex re(u"-----BEGIN[A-Z0-9 ]* PRIVATE KEY-----[\\s\\S]*?-----END[A-Z0-9 ]* PRIVATE KEY-----",
               u"g", MatchBudget::BuiltIn);
  ASSERT_TRUE(re.ok());
  std::vector<RegexSpan> spans;
  ASSERT_EQ(re.search(text, 0, spans), EcmaRegex::Search::Found);
  EXPECT_EQ(spans[0].start, 7);
  EXPECT_EQ(spans[0].end, static_cast<std::int64_t>(text.size() - 7));

  // No end line: the lazy run goes to the end of the text and the search ends normally.
  std::u16string open = text.substr(0, text.size() - 37);
  EXPECT_EQ(re.search(open, 0, spans), EcmaRegex::Search::NotFound);
}

TEST(RegexThreads, SharedRegexSearchesConcurrently) {
  EcmaRegex re(u"(\\d+)-(\\w+)", u"g");
  std::u16string text;
  for (int i = 0; i < 2000; ++i) text += u"x 12-ab y 345-cd ";
  auto expected = matches(re, text);
  std::vector<std::thread> threads;
  std::vector<int> ok(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        if (matches(re, text) != expected) return;
      }
      ok[static_cast<std::size_t>(t)] = 1;
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(ok, std::vector<int>(4, 1));
}

TEST(RegexMove, MovedRegexKeepsWorking) {
  EcmaRegex a(u"b+", u"g");
  EcmaRegex b(std::move(a));
  EXPECT_EQ(matches(b, u"abba").size(), 1u);
  EcmaRegex c(u"x", u"");
  c = std::move(b);
  EXPECT_EQ(matches(c, u"abbab").size(), 2u);
}

}  // namespace
