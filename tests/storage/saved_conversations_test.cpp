/*
 * Builds a set of two conversations, turns it into a saved session record and checks that the
 * record survives sealing, storing and opening. The path runs from savedSessionOf through the save
 * step into an in-memory store, then back through loadSavedSession and conversationsOf to a set
 * that can be compared with the first. Two tests leave the store out and work on the JSON payload,
 * where single members can be removed or replaced.
 */
#include "storage/saved_conversations.h"

#include <gtest/gtest.h>

#include "engine/conversation_json.h"
#include "engine/utf.h"
#include "storage/json_text.h"
#include "storage/memory_store.h"
#include "storage/saved_session.h"
#include "storage/saved_session_json.h"

namespace qq {
namespace {

Entity email(std::u16string_view text, std::u16string_view value) {
  Entity e;
  e.start = text.find(value);
  e.end = e.start + value.size();
  e.value = std::u16string(value);
  e.type = u"EMAIL";
  e.label = u"Email";
  e.id = u"email-" + e.value;
  return e;
}

// Two conversations with two messages in the first; the second is current.
class SavedConversationsTest : public testing::Test {
 protected:
  SavedConversationsTest() {
    const std::u16string first = u"Write to li.wei@example.cn";
    // Repeats the address of the first message beside a new one, so three detections over two
    // messages leave two mappings, not three.
    const std::u16string second = u"Also ana@example.org and li.wei@example.cn";
    (void)redactIntoConversation(set.current(), first, {email(first, u"li.wei@example.cn")}, {});
    (void)redactIntoConversation(
        set.current(), second,
        {email(second, u"ana@example.org"), email(second, u"li.wei@example.cn")}, {});
    set.startNew();
    (void)redactIntoConversation(set.current(), first, {email(first, u"li.wei@example.cn")}, {});
    // Since startNew, current() is the second conversation, so the name goes there and the first
    // keeps its own.
    EXPECT_TRUE(set.rename(set.current().id, u"Release 王"));
    // With this flag off the save step would empty the slot instead of filling it.
    saving.saveHistory = true;
  }

  // Reads saving at the time of the call, so a test can switch saveHistory between two saves.
  Result<SessionSaving> save(const SavedSession& session, std::u16string_view passphrase) {
    return saveSessionAfterClean(store, session, saving, passphrase);
  }

  ConversationSet set;
  MemoryStore store;
  Settings saving;
};

TEST_F(SavedConversationsTest, ASavedSetOpensAsItWas) {
  const SavedSession session = savedSessionOf(set, Profile::Developer, u"cleaned");
  ASSERT_TRUE(save(session, u"pw").ok());
  const auto opened = loadSavedSession(store, u"pw");
  ASSERT_TRUE(opened.ok() && opened.value().has_value());
  EXPECT_EQ(*opened.value(), session);
  const ConversationSet reopened = conversationsOf(*opened.value());
  EXPECT_EQ(reopened, set);
  // Looks at the conversation that is not current: the top-level members of the record describe
  // the current one, so this one comes back through the conversations member.
  EXPECT_EQ(reopened.conversations()[0].messageCount, 2u);
  EXPECT_EQ(reopened.conversations()[0].mappings.size(), 2u);
}

TEST_F(SavedConversationsTest, ThePayloadKeepsTheMembersOlderReadersUse) {
  const Json payload = toJson(savedSessionOf(set, Profile::General, u"cleaned"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : payload.items()) keys.push_back(key);
  // Compares the order as well as the names; conversations comes last, after the members an older
  // reader knows.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "createdAt", "profile", "mappings", "cleanedText",
                                            "conversations"}));
  // What an older reader sees: the current conversation's session, the rest skipped.
  Json older = payload;
  older.erase("conversations");
  const auto read = savedSessionFromJson(older);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value().id, set.current().id);
  EXPECT_EQ(read.value().mappings, set.current().mappings);
  EXPECT_EQ(read.value().cleanedText, u"cleaned");
  // Read here, that older payload is one conversation holding the current mapping.
  const ConversationSet one = conversationsOf(read.value());
  ASSERT_EQ(one.conversations().size(), 1u);
  EXPECT_EQ(one.current().mappings, set.current().mappings);
}

TEST_F(SavedConversationsTest, AWrongPassphraseChangesNothing) {
  ASSERT_TRUE(save(savedSessionOf(set, Profile::General, u"cleaned"), u"right").ok());
  // Kept for comparison, because a failed load must leave the stored envelope exactly as it was.
  const std::string envelope = store.get(kLastSessionKey).value();
  const auto opened = loadSavedSession(store, u"wrong");
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().kind, ErrorKind::Undecryptable);
  EXPECT_EQ(store.get(kLastSessionKey), envelope);
  const auto again = loadSavedSession(store, u"right");
  ASSERT_TRUE(again.ok() && again.value().has_value());
  EXPECT_EQ(conversationsOf(*again.value()), set);
}

// Covers two ways to an empty slot, an explicit clear and a save step with saving off. The session
// is saved again in between, or the second absence would prove nothing.
TEST_F(SavedConversationsTest, ClearingRemovesEveryConversation) {
  ASSERT_TRUE(save(savedSessionOf(set, Profile::General, u"cleaned"), u"pw").ok());
  ASSERT_TRUE(clearSavedSession(store).ok());
  EXPECT_FALSE(hasSavedSession(store));

  ASSERT_TRUE(save(savedSessionOf(set, Profile::General, u"cleaned"), u"pw").ok());
  saving.saveHistory = false;  // the save step with saving off empties the slot
  const auto step = save(savedSessionOf(set, Profile::General, u"cleaned"), u"pw");
  ASSERT_TRUE(step.ok());
  EXPECT_EQ(step.value(), SessionSaving::NotRequested);
  EXPECT_FALSE(hasSavedSession(store));
  // An empty slot is a success without a value, not an error, so callers must check both.
  const auto opened = loadSavedSession(store, u"pw");
  ASSERT_TRUE(opened.ok());
  EXPECT_FALSE(opened.value().has_value());
}

TEST_F(SavedConversationsTest, DamagedConversationsFailTheWholeRecord) {
  Json payload = toJson(savedSessionOf(set, Profile::General, u"cleaned"));
  // The reader's message counts from 1, so index 1 here is reported as conversation 2 and index 0
  // as mappings item 1.
  payload["conversations"]["conversations"][1]["mappings"][0].erase("label");
  const auto read = savedSessionFromJson(payload);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error(), (Error{ErrorKind::Damaged,
                                 u"Saved session is damaged: conversation 2: mappings item "
                                 u"1: missing \"label\""}));
  // A list stands where an object is expected, so the message names no conversation: the reader
  // stops before it reaches one.
  payload["conversations"] = Json::array();
  EXPECT_EQ(savedSessionFromJson(payload).message(),
            u"Saved session is damaged: expected an object");
}

}  // namespace
}  // namespace qq
