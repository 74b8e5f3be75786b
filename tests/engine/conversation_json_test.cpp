/*
 * Writes conversations as JSON, reads them back and expects either an equal value or one exact
 * error. There are two shapes: a file with a single conversation, marked by format and version,
 * and a set with a list of conversations and a currentId. The damage tests start from valid JSON
 * and make one change before reading. Positions in error messages count from 1, so index 1 in the
 * code is item 2 in the text.
 */
#include "engine/conversation_json.h"

#include <gtest/gtest.h>

#include "test_text.h"

namespace qq {
namespace {

using test::u8;

// The Chinese text, quotes and line feed make the round trip cover both the UTF-8 conversion and
// JSON escapes. Two mappings are needed because some damage cases change the second.
Conversation sample() {
  Conversation c;
  c.id = u"conversation-1";
  c.name = u"Support 支持";
  c.createdAt = u"2026-03-04T05:06:07.089Z";
  c.messageCount = 2;
  c.mappings = {{u"[EMAIL_1]", u"li.wei@example.cn", u"EMAIL", u"Email"},
                {u"[PERSON_1]", u"王小明 \"q\"\n", u"PERSON", u"Person"}};
  return c;
}

TEST(ConversationJson, FileAndSetRoundTrip) {
  const Json file = conversationFileJson(sample());
  EXPECT_TRUE(isConversationFile(file));
  // The order of the members counts here, not only their content.
  EXPECT_EQ(file.begin().key(), "format");
  const auto read = conversationFileFromJson(Json::parse(dumpPretty(file)));
  ASSERT_TRUE(read.ok()) << u8(read.message());
  EXPECT_EQ(read.value(), sample());

  ConversationSet set;
  set.current() = sample();
  set.startNew();
  // startNew made the second conversation current. Switching back makes the first one current, so
  // a reader that simply took the last in the list would fail.
  ASSERT_TRUE(set.switchTo(u"conversation-1"));
  const auto again = conversationSetFromJson(Json::parse(dumpCompact(toJson(set))));
  ASSERT_TRUE(again.ok()) << u8(again.message());
  EXPECT_EQ(again.value(), set);
  EXPECT_EQ(again.value().current().id, u"conversation-1");
}

TEST(ConversationJson, DamagedFilesNameTheirFirstProblem) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*damage)(Json&);
    ErrorKind kind;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing member", [](Json& j) { j.erase("messageCount"); }, ErrorKind::Invalid,
       "missing \"messageCount\""},
      {"negative count", [](Json& j) { j["messageCount"] = -1; }, ErrorKind::Invalid,
       "\"messageCount\" must be a non-negative integer"},
      {"fractional count", [](Json& j) { j["messageCount"] = 1.5; }, ErrorKind::Invalid,
       "\"messageCount\" must be a non-negative integer"},
      {"blank id", [](Json& j) { j["id"] = " "; }, ErrorKind::Invalid, "\"id\" must not be empty"},
      {"long name", [](Json& j) { j["name"] = std::string(201, 'n'); }, ErrorKind::Invalid,
       "\"name\" is longer than 200 characters"},
      {"mappings not an array", [](Json& j) { j["mappings"] = Json::object(); }, ErrorKind::Invalid,
       "\"mappings\" must be an array"},
      {"bad entry", [](Json& j) { j["mappings"][1]["originalValue"] = 5; }, ErrorKind::Invalid,
       "mappings item 2: \"originalValue\" must be a string"},
      {"empty placeholder", [](Json& j) { j["mappings"][0]["placeholder"] = ""; },
       ErrorKind::Invalid, "mappings item 1: empty placeholder"},
      {"placeholder twice", [](Json& j) { j["mappings"][1]["placeholder"] = "[EMAIL_1]"; },
       ErrorKind::Invalid, "mappings item 2: placeholder [EMAIL_1] appears twice"},
      {"too many mappings",
       [](Json& j) {
         j["mappings"] = Json::array();
         // The <= makes 100001 items, one over the limit. None of them is a valid mapping either,
         // so TooLarge shows that the count is checked before the items.
         for (std::size_t i = 0; i <= kMaxConversationMappings; ++i) j["mappings"].push_back(5);
       },
       ErrorKind::TooLarge, "more than 100000 mappings"},
      {"other format", [](Json& j) { j["format"] = "other"; }, ErrorKind::Invalid,
       "not a conversation file (\"format\" must be \"quietquill-conversation\")"},
      {"newer version", [](Json& j) { j["version"] = 2; }, ErrorKind::Unsupported,
       "version 2 is not supported (this program reads version 1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so one case's damage does not reach the next.
    Json j = conversationFileJson(sample());
    c.damage(j);
    const auto read = conversationFileFromJson(j);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, c.kind);
    EXPECT_EQ(u8(read.message()), c.message);
  }
}

TEST(ConversationJson, DamagedSetsNameTheConversation) {
  ConversationSet set;
  set.current() = sample();
  set.startNew();
  struct Case {
    const char* name;
    void (*damage)(Json&);
    const char* message;
  };
  // The started conversation is second and current. Giving it the first one's id also leaves
  // currentId without a match, yet the repeated id is what gets reported: the list is checked
  // before currentId.
  const std::vector<Case> cases = {
      {"no list", [](Json& j) { j.erase("conversations"); }, "missing \"conversations\""},
      {"empty list", [](Json& j) { j["conversations"] = Json::array(); }, "no conversations"},
      {"unknown current", [](Json& j) { j["currentId"] = "conversation-x"; },
       "\"currentId\" names no conversation"},
      {"repeated id", [](Json& j) { j["conversations"][1]["id"] = "conversation-1"; },
       "conversation 2: its id appears twice"},
      {"damaged conversation", [](Json& j) { j["conversations"][1].erase("name"); },
       "conversation 2: missing \"name\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json j = toJson(set);
    c.damage(j);
    const auto read = conversationSetFromJson(j);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(u8(read.message()), c.message);
  }
  // JSON that is not an object is answered with false, not with an exception.
  EXPECT_FALSE(isConversationFile(Json::array()));
}

}  // namespace
}  // namespace qq
