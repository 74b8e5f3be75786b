#include "engine/reply_restore.h"

#include <gtest/gtest.h>

#include "engine/reply_report_json.h"
#include "engine/restore.h"
#include "test_text.h"

namespace qq {
namespace {

using test::u8;

std::vector<MappingEntry> mapping(
    std::initializer_list<std::pair<std::u16string, std::u16string>> rows) {
  std::vector<MappingEntry> out;
  for (const auto& [placeholder, value] : rows) out.push_back({placeholder, value, u"T", u"T"});
  return out;
}

// Readable placeholders next to one that is a prefix of another, plus a readable-off one.
const std::vector<MappingEntry>& entries() {
  static const auto m = mapping({{u"[EMAIL_1]", u"a@x.io"},
                                 {u"[EMAIL_10]", u"j@x.io"},
                                 {u"[API_KEY_1]", u"sk-123"},
                                 {u"[CHINA_ID_1]", u"110101199003074578"},
                                 {u"[S_1]", u"hunter2"},
                                 {u"[PHONE_1]", u"+1 555 0100"}});
  return m;
}

struct RestoreCase {
  const char16_t* reply;
  const char16_t* restored;
};

TEST(ReplyRestore, RestoresAlteredPlaceholders) {
  const RestoreCase cases[] = {
      // Letter case, spaces, a space for the underscore, and these together.
      {u"[email_1]", u"a@x.io"},
      {u"[Email_1]", u"a@x.io"},
      {u"[ API_KEY_1 ]", u"sk-123"},
      {u"[EMAIL 1]", u"a@x.io"},
      {u"[api key 1]", u"sk-123"},
      {u"[ china_id 1 ]", u"110101199003074578"},
      // No brackets: an upper-case word of its own.
      {u"mail EMAIL_1.", u"mail a@x.io."},
      {u"EMAIL_10, EMAIL_1", u"j@x.io, a@x.io"},
      // Markdown escapes.
      {u"\\[EMAIL\\_1\\]", u"a@x.io"},
      {u"EMAIL\\_1 and API\\_KEY\\_1", u"a@x.io and sk-123"},
      // Full-width and other brackets, zero-padded numbers.
      {u"【EMAIL_1】［EMAIL_10］", u"a@x.ioj@x.io"},
      {u"{EMAIL_1} (EMAIL_1) <EMAIL_1>", u"a@x.io a@x.io a@x.io"},
      {u"[EMAIL_01] [EMAIL_010] [EMAIL_001]", u"a@x.io j@x.io a@x.io"},
      {u"【 email 01 】 \\{api\\_key\\_001\\}", u"a@x.io sk-123"},
      // Chinese text puts placeholders right beside its characters.
      {u"请联系【EMAIL_1】。身份证号CHINA_ID_1，密钥［api_key_1］。",
       u"请联系a@x.io。身份证号110101199003074578，密钥sk-123。"},
      // Exact next to longer exact and altered ones.
      {u"[EMAIL_1][EMAIL_10] [email_10] [[EMAIL_1]]", u"a@x.ioj@x.io j@x.io [a@x.io]"},
      // Readable-off one-letter prefixes.
      {u"[s_1] S_1 (S 1)", u"hunter2 hunter2 hunter2"},
      // Code blocks: placeholders inside are restored, the code around them is not touched.
      {u"```\nexport KEY=API_KEY_1\ncurl -H 'X: [api_key_1]'\narr[1] = f(x_1) + s_1\n```",
       u"```\nexport KEY=sk-123\ncurl -H 'X: sk-123'\narr[1] = f(x_1) + s_1\n```"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(u8(restoreReply(c.reply, entries()).text), u8(c.restored)) << u8(c.reply);
  }
}

TEST(ReplyRestore, LeavesTextThatIsNotOnePlaceholder) {
  const char16_t* unchanged[] = {
      u"XEMAIL_1 EMAIL_1X EMAIL_1_ _EMAIL_1 2EMAIL_1",  // inside longer words
      u"EMAIL_100 [EMAIL_2] [FOO_1]",                   // no such entry
      u"email_1 Email_1 s_1",                           // bare lower case reads as an identifier
      u"foo[email_1] [email_1]bar",                     // brackets glued to a word
      u"[EMAIL__1] [EMAIL_] [_1] [1] [x] [EMAIL_1a]",
      u"See [the docs](https://example.com/EMAIL) and [Step 1].",
      u"",
  };
  const std::vector<MappingEntry> m = mapping({{u"[EMAIL_1]", u"a@x.io"}, {u"[S_1]", u"pw"}});
  for (const char16_t* reply : unchanged) EXPECT_EQ(u8(restoreReply(reply, m).text), u8(reply));
}

TEST(ReplyRestore, AmbiguousFormsStayAndAreReported) {
  // "[EMAIL_1]" and "[EMAIL_01]" both read EMAIL_1: only their exact forms are restored.
  const auto m = mapping({{u"[EMAIL_1]", u"a@x.io"}, {u"[EMAIL_01]", u"b@x.io"}});
  const ReplyRestore r = restoreReply(u"[EMAIL_1] [EMAIL_01] [email_1] EMAIL_1 [email_1]", m);
  EXPECT_EQ(u8(r.text), "a@x.io b@x.io [email_1] EMAIL_1 [email_1]");
  EXPECT_EQ(r.ambiguous, (std::vector<std::u16string>{u"[email_1]", u"EMAIL_1"}));
  EXPECT_TRUE(r.variantSpans.empty());
  // Entries repeating one placeholder are not ambiguous: the earliest wins, as in the exact pass.
  const auto repeated = mapping({{u"[EMAIL_1]", u"a@x.io"}, {u"[EMAIL_1]", u"later"}});
  EXPECT_EQ(u8(restoreReply(u"[email_1]", repeated).text), "a@x.io");
}

TEST(ReplyRestore, RestoredValuesAreNeverRestoredAgain) {
  // Values that themselves look like placeholders, exact or altered.
  const auto m = mapping({{u"[EMAIL_1]", u"see EMAIL_2 and [email_2]"}, {u"[EMAIL_2]", u"b@x.io"}});
  const ReplyRestore r = restoreReply(u"[EMAIL_1] / [email_1] / email 2 / [Email 2]", m);
  EXPECT_EQ(u8(r.text), "see EMAIL_2 and [email_2] / see EMAIL_2 and [email_2] / email 2 / b@x.io");
  ASSERT_EQ(r.variantSpans.size(), 2u);
  for (const auto& span : r.variantSpans) {
    EXPECT_EQ(r.text.substr(span.start, span.end - span.start), m[span.entry].originalValue);
  }
}

TEST(ReplyRestore, SpansMarkValuesFromVariantsInUtf16Units) {
  const ReplyRestore r = restoreReply(u"😀 [EMAIL_1] 【api_key_1】 email EMAIL_10", entries());
  EXPECT_EQ(u8(r.text), "😀 a@x.io sk-123 email j@x.io");
  EXPECT_EQ(r.variantSpans, (std::vector<VariantSpan>{{10, 16, 2}, {23, 29, 1}}));
}

TEST(ReplyRestore, ReportsEachPlaceholderOnce) {
  const ReplyRestore r = restoreReply(
      u"[EMAIL_1] [EMAIL_1] [email_1] EMAIL_1 [email_1] [EMAIL_9] [FOO_1] [EMAIL_9] "
      u"email_9 [1] [x] [Step 1] [link](https://x.io) (Foo_2) {EMAIL_7} [S_1]",
      entries());
  ASSERT_EQ(r.restored.size(), 2u);
  EXPECT_EQ(r.restored[0], (PlaceholderOutcome{u"[EMAIL_1]", 2, {u"[email_1]", u"EMAIL_1"}, 3}));
  EXPECT_EQ(r.restored[1], (PlaceholderOutcome{u"[S_1]", 1, {}, 0}));
  // Unknown: the placeholder shape, or any form of a prefix the mapping uses.
  EXPECT_EQ(r.unknown, (std::vector<std::u16string>{u"[EMAIL_9]", u"[FOO_1]", u"{EMAIL_7}"}));
  EXPECT_EQ(r.unmentioned, (std::vector<std::u16string>{u"[EMAIL_10]", u"[API_KEY_1]",
                                                        u"[CHINA_ID_1]", u"[PHONE_1]"}));
  // The JSON form names placeholders and forms, never a value.
  const std::string json = replyReportJson(r).dump();
  EXPECT_EQ(json.find("a@x.io"), std::string::npos);
  EXPECT_EQ(json.find("hunter2"), std::string::npos);
  EXPECT_TRUE(json.starts_with(
      R"({"restored":[{"placeholder":"[EMAIL_1]","exact":2,"variants":["[email_1]","EMAIL_1"]})"))
      << json;
}

TEST(ReplyRestore, VariantsOffGivesTheExactRestore) {
  const char16_t* replies[] = {u"[EMAIL_1] [email_1] EMAIL_1 【EMAIL_10】 [EMAIL_9]",
                               u"请联系【EMAIL_1】。", u""};
  for (const char16_t* reply : replies) {
    const ReplyRestore r = restoreReply(reply, entries(), {.variants = false});
    EXPECT_EQ(r.text, restorePlaceholders(reply, entries())) << u8(reply);
    EXPECT_TRUE(r.variantSpans.empty());
  }
  const ReplyRestore r = restoreReply(replies[0], entries(), {.variants = false});
  EXPECT_EQ(r.unknown, std::vector<std::u16string>{u"[EMAIL_9]"});
  EXPECT_EQ(r.restored, (std::vector<PlaceholderOutcome>{{u"[EMAIL_1]", 1, {}, 0}}));
}

TEST(ReplyRestore, EmptyMapping) {
  const ReplyRestore r = restoreReply(u"[EMAIL_1] email_1 【EMAIL_1】 text", {});
  EXPECT_EQ(u8(r.text), "[EMAIL_1] email_1 【EMAIL_1】 text");
  EXPECT_EQ(r.unknown, std::vector<std::u16string>{u"[EMAIL_1]"});
  EXPECT_TRUE(r.restored.empty() && r.unmentioned.empty() && r.ambiguous.empty());
}

TEST(ReplyRestore, ExactPassMatchesTheLongestPlaceholderAmongManyLengths) {
  // Placeholders of every length from 3 to 40 units, each a prefix of the next.
  std::vector<MappingEntry> m;
  std::u16string reply;
  std::u16string expected;
  for (int n = 1; n <= 38; ++n) {
    const std::u16string placeholder = u"[" + std::u16string(static_cast<std::size_t>(n), u'A');
    m.push_back({placeholder, u"<" + std::u16string(1, static_cast<char16_t>(u'a' + n % 26)) + u">",
                 u"T", u"T"});
  }
  reply = u"[AAA [" + std::u16string(38, u'A') + u"A";
  expected = m[2].originalValue + u" " + m[37].originalValue + u"A";
  EXPECT_EQ(u8(restorePlaceholders(reply, m)), u8(expected));
  EXPECT_EQ(u8(restoreReply(reply, m).text), u8(expected));
}

// The exact pass by its definition: every entry tried at every position.
std::u16string restoreByTryingEveryEntry(std::u16string_view text,
                                         const std::vector<MappingEntry>& m) {
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const MappingEntry* best = nullptr;
    for (const auto& e : m) {
      if (!e.placeholder.empty() && text.substr(i).starts_with(e.placeholder) &&
          (!best || e.placeholder.size() > best->placeholder.size())) {
        best = &e;
      }
    }
    out += best ? best->originalValue : std::u16string(1, text[i]);
    i += best ? best->placeholder.size() : 1;
  }
  return out;
}

TEST(ReplyRestore, ExactPassAgreesWithTryingEveryEntry) {
  // Short random placeholders over a small alphabet: prefixes of one another, repeats, and
  // placeholders that do not start with a bracket.
  std::uint32_t seed = 7;
  auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  const std::u16string alphabet = u"[A_1]x";
  auto randomText = [&](std::size_t length) {
    std::u16string s;
    for (std::size_t i = 0; i < length; ++i) s += alphabet[next(6)];
    return s;
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<MappingEntry> m;
    for (std::uint32_t n = next(8); n > 0; --n) {
      m.push_back({randomText(1 + next(5)), u"<" + utf8ToUtf16(std::to_string(m.size())) + u">",
                   u"T", u"T"});
    }
    const std::u16string reply = randomText(next(60));
    ASSERT_EQ(u8(restorePlaceholders(reply, m)), u8(restoreByTryingEveryEntry(reply, m)))
        << u8(reply);
  }
}

}  // namespace
}  // namespace qq
