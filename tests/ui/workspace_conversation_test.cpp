/*
 * Checks that placeholders stay tied to the right values when several texts are cleaned in one or
 * more conversations. Each conversation has its own mapping and numbering: cleaning adds to the
 * current one, and restoring a reply reads from it. The tests therefore clean, change the current
 * conversation or restart with open(), and then restore a reply to see which values come back.
 * Cleans, saves and unlocks may finish in the background, so settle() comes before results that
 * depend on them.
 */
#include "engine/entity.h"
#include "storage/saved_session.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

using ConversationTest = WorkspaceTest;

// Must be a value the scanner reports as an API key, since the quick clean test expects it to
// become [API_KEY_1].
constexpr std::u16string_view kKey = u"sk-proj-a1b2c3d4e5f6g7h8i9j0k1l2m3n4";

// Names come in the order the set holds them, which the tests compare with the order of creation.
std::vector<std::u16string> namesOf(const Workspace& ws) {
  std::vector<std::u16string> names;
  for (const Conversation& c : ws.conversations().set().conversations()) names.push_back(c.name);
  return names;
}

// Three messages of one chat: a value seen before keeps its placeholder, new ones number on,
// and a reply mixing all three restores completely.
TEST_F(ConversationTest, ThreeMessagesShareOneMappingAndOneReplyRestoresThemAll) {
  // Numbers run per type. The first message gives alice 1 and bob 2; the second finds bob known
  // and gives carol 3; the third starts IP_ADDRESS at 1 and reuses alice's 1. That makes four
  // values over three messages.
  const struct {
    std::u16string text;
    std::u16string cleaned;
  } messages[] = {
      {u"Write to alice@example.com and bob@example.com.", u"Write to [EMAIL_1] and [EMAIL_2]."},
      {u"Ask carol@example.com, cc bob@example.com.", u"Ask [EMAIL_3], cc [EMAIL_2]."},
      {u"Server 203.0.113.7 mails alice@example.com", u"Server [IP_ADDRESS_1] mails [EMAIL_1]"},
  };
  for (const auto& m : messages) {
    SCOPED_TRACE(std::string(m.text.begin(), m.text.end()));
    typeAndScan(m.text);
    ws().cleanAndCopy();
    EXPECT_EQ(*platform_.clipboard, m.cleaned);
  }
  // Copying the same message again is not a fourth message.
  ws().cleanAndCopy();
  // cleanAndCopy ran four times, but the repeat of an unchanged message is not counted.
  EXPECT_EQ(ws().conversations().current().messageCount, 3u);
  EXPECT_EQ(ws().cleaning().mappings().size(), 4u);

  // Restoring must accept the forms a reply may come back in: lower case with a space instead of
  // the underscore, and Markdown escapes, which after C++ unescaping read \[EMAIL\_3\].
  ws().editAiReply(u"Tell [EMAIL_1], [email 2] and \\[EMAIL\\_3\\] that [IP_ADDRESS_1] is up.");
  ws().restoreReply();
  EXPECT_EQ(toast(), u"Placeholders restored");
  EXPECT_EQ(ws().cleaning().restoredText(),
            u"Tell alice@example.com, bob@example.com and carol@example.com that 203.0.113.7 "
            u"is up.");
}

// What lost data before conversations: a quick clean of unrelated clipboard text used to replace
// the mapping, so the first text's reply came back with the wrong address and no key.
TEST_F(ConversationTest, AQuickCleanInBetweenKeepsTheFirstMessageRestorable) {
  typeAndScan(u"Mail jane.doe@example.com with OPENAI_API_KEY=" + std::u16string(kKey));
  ws().cleanAndCopy();
  ASSERT_EQ(*platform_.clipboard, u"Mail [EMAIL_1] with OPENAI_API_KEY=[API_KEY_1]");

  // The clipboard text joins the current conversation, where jane already holds [EMAIL_1], so bob
  // has to become [EMAIL_2] and not a second [EMAIL_1].
  platform_.clipboard = u"Forward this to bob@example.org please";
  ws().quickCleanClipboard(QuickCleanSource::Shortcut);
  settle();
  EXPECT_EQ(*platform_.clipboard, u"Forward this to [EMAIL_2] please");

  ws().editAiReply(u"Send [EMAIL_1] the new key instead of [API_KEY_1].");
  ws().restoreReply();
  EXPECT_EQ(toast(), u"Placeholders restored");
  EXPECT_EQ(ws().cleaning().restoredText(),
            u"Send jane.doe@example.com the new key instead of " + std::u16string(kKey) + u".");
}

// A quick clean numbered against a mapping that grew meanwhile is numbered again, so no
// placeholder stands for two values.
TEST_F(ConversationTest, AQuickCleanLandingAfterAnotherCleanNumbersAfterIt) {
  typeAndScan(u"Ping alice@example.com");
  platform_.clipboard = u"Ping bob@example.org";
  ws().quickCleanClipboard(QuickCleanSource::Menu);
  // Must come before settle(), while the quick clean is still under way. Alice then takes
  // [EMAIL_1] first, and the quick clean finds that number used when it lands. Waiting in between
  // would hide the overlap this test is about.
  ws().cleanAndCopy();
  settle();
  const std::vector<MappingEntry>& mappings = ws().cleaning().mappings();
  ASSERT_EQ(mappings.size(), 2u);
  EXPECT_EQ(mappings[0].originalValue, u"alice@example.com");
  EXPECT_EQ(mappings[1].originalValue, u"bob@example.org");
  EXPECT_EQ(*platform_.clipboard, u"Ping [EMAIL_2]");
}

TEST_F(ConversationTest, NewSwitchRenameAndDeleteEachKeepTheirOwnMapping) {
  typeAndScan(u"Mail alice@example.com");
  ws().cleanAndCopy();
  // Copied by value, because current() names another conversation after the next call.
  const std::u16string first = ws().conversations().current().id;

  ws().editAiReply(u"Hi [EMAIL_1]");
  ws().startConversation();
  EXPECT_EQ(toast(), u"New conversation started");
  EXPECT_EQ(namesOf(ws()), (std::vector<std::u16string>{u"Conversation 1", u"Conversation 2"}));
  EXPECT_TRUE(ws().cleaning().mappings().empty());
  // The cleaned text belonged to the other mapping; the source and the reply stay.
  EXPECT_TRUE(ws().cleaning().cleanedText().empty());
  EXPECT_EQ(ws().cleaning().aiReply(), u"Hi [EMAIL_1]");
  EXPECT_EQ(ws().scan().sourceText(), u"Mail alice@example.com");

  typeAndScan(u"Mail bob@example.org");
  ws().cleanAndCopy();
  // Numbering starts again in the new conversation, so [EMAIL_1] is bob here and alice in the
  // first one. The reply typed earlier is left alone, and what it restores to depends on the
  // current conversation.
  EXPECT_EQ(*platform_.clipboard, u"Mail [EMAIL_1]");
  ws().restoreReply();
  EXPECT_EQ(ws().cleaning().restoredText(), u"Hi bob@example.org");

  // Switching drops the restored text, which came from the other mapping; the same reply then
  // restores to alice.
  ws().switchConversation(first);
  EXPECT_TRUE(ws().cleaning().restoredText().empty());
  ws().restoreReply();
  EXPECT_EQ(ws().cleaning().restoredText(), u"Hi alice@example.com");
  // An unknown id is ignored and the current conversation stays.
  ws().switchConversation(u"no such id");
  EXPECT_EQ(ws().conversations().current().id, first);

  // Spaces around a name are trimmed before it is kept. That is also why the single space below
  // counts as no name at all, while 201 characters are refused for length. A refused name leaves
  // the old one in place.
  ws().renameConversation(first, u"  Support ticket  ");
  EXPECT_EQ(ws().conversations().current().name, u"Support ticket");
  for (const auto& [name, message] :
       {std::pair{std::u16string(u" "), u"A conversation needs a name"},
        std::pair{std::u16string(201, u'x'), u"That name is too long"}}) {
    ws().renameConversation(first, name);
    EXPECT_EQ(toast(), message);
    EXPECT_EQ(ws().conversations().current().name, u"Support ticket");
  }

  // Deleting a mapping asks first; declining keeps it.
  platform_.confirmAnswer = false;
  ws().deleteConversation(first);
  EXPECT_EQ(platform_.confirmations.size(), 1u);
  EXPECT_EQ(ws().conversations().set().conversations().size(), 2u);
  platform_.confirmAnswer = true;
  ws().deleteConversation(first);
  EXPECT_EQ(toast(), u"Conversation deleted");
  EXPECT_EQ(namesOf(ws()), (std::vector<std::u16string>{u"Conversation 2"}));
  // The remaining conversation has become the current one, with its own mapping intact.
  EXPECT_EQ(ws().cleaning().mappings().front().originalValue, u"bob@example.org");

  // An empty conversation goes without a question, and the last one leaves a fresh one.
  ws().startConversation();
  ws().deleteConversation(ws().conversations().current().id);
  // Still two, the declined and the accepted question above: deleting the empty conversation added
  // none.
  EXPECT_EQ(platform_.confirmations.size(), 2u);
  // This removes the last conversation, the one holding bob. A new empty one takes its place, so
  // there is a current conversation at all times.
  ws().deleteConversation(ws().conversations().current().id);
  EXPECT_EQ(ws().conversations().set().conversations().size(), 1u);
  EXPECT_TRUE(ws().cleaning().mappings().empty());
}

TEST_F(ConversationTest, ClearingActionsLeaveOneEmptyConversation) {
  // Both clearing actions go through the same steps, the second starting from what the first left
  // behind.
  for (void (Workspace::*clear)() : {&Workspace::clearMappings, &Workspace::clearSession}) {
    typeAndScan(u"Mail alice@example.com");
    ws().cleanAndCopy();
    // With a second conversation open, the mapping sits in one that is not current; the clear has
    // to reach that one too.
    ws().startConversation();
    (ws().*clear)();
    EXPECT_EQ(ws().conversations().set().conversations().size(), 1u);
    EXPECT_EQ(ws().conversations().current().messageCount, 0u);
    EXPECT_TRUE(ws().cleaning().mappings().empty());
  }
}

// Saved conversations come back after a restart, a wrong passphrase changes nothing, and a
// clean before unlocking adds to the stored conversations instead of replacing them.
TEST_F(ConversationTest, SavedConversationsSurviveARestart) {
  ws().changeSetting(SettingField::SaveHistory, true);
  ws().changePassphrase(u"correct horse");
  typeAndScan(u"Mail alice@example.com");
  ws().cleanAndCopy();
  settle();
  ws().renameConversation(ws().conversations().current().id, u"Hiring");
  ws().startConversation();
  typeAndScan(u"Mail bob@example.org");
  ws().cleanAndCopy();
  settle();
  ASSERT_EQ(toast(), u"Cleaned, copied, and saved");
  // A copy, because open() destroys the workspace that owns the set.
  const ConversationSet saved = ws().conversations().set();

  open();
  // What the locked workspace holds before any attempt. The wrong passphrase must leave exactly
  // this, not a partly loaded set.
  const ConversationSet fresh = ws().conversations().set();
  ws().changePassphrase(u"wrong");
  ws().unlockSavedMapping();
  settle();
  EXPECT_EQ(toast(), u"Wrong passphrase or corrupt mapping");
  EXPECT_EQ(ws().conversations().set(), fresh);
  ws().changePassphrase(u"correct horse");
  ws().unlockSavedMapping();
  settle();
  EXPECT_EQ(toast(), u"Saved mapping unlocked");
  EXPECT_EQ(ws().conversations().set(), saved);
  // Unlocking also brings back the cleaned text of the conversation that was current when saved,
  // here bob's.
  EXPECT_EQ(ws().cleaning().cleanedText(), u"Mail [EMAIL_1]");
  ws().editAiReply(u"Hi [EMAIL_1]");
  ws().restoreReply();
  EXPECT_EQ(ws().cleaning().restoredText(), u"Hi bob@example.org");

  open();
  ws().changePassphrase(u"correct horse");
  // Cleaned with the passphrase set but without unlocking. The save has to merge: two stored
  // conversations plus this one make three, and the new one stays current.
  typeAndScan(u"Mail carol@example.net");
  ws().cleanAndCopy();
  settle();
  EXPECT_EQ(toast(), u"Cleaned, copied, and saved");
  EXPECT_EQ(ws().conversations().set().conversations().size(), 3u);
  EXPECT_EQ(ws().cleaning().mappings().front().originalValue, u"carol@example.net");

  // A further restart shows that the merged set was really stored and not just held in memory.
  open();
  ws().changePassphrase(u"correct horse");
  ws().unlockSavedMapping();
  settle();
  // A reference into the live workspace, so it must not be used after the next open().
  const std::vector<Conversation>& all = ws().conversations().set().conversations();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], saved.conversations()[0]);
  EXPECT_EQ(all[1], saved.conversations()[1]);
  EXPECT_EQ(ws().cleaning().mappings().front().originalValue, u"carol@example.net");

  // Once unlocked, a rename reaches the stored copy.
  ws().renameConversation(all[0].id, u"Hiring 2027");
  // Lets the save of the new name finish before open() replaces the workspace.
  settle();
  open();
  ws().changePassphrase(u"correct horse");
  ws().unlockSavedMapping();
  settle();
  EXPECT_EQ(namesOf(ws()).front(), u"Hiring 2027");
}

TEST_F(ConversationTest, ABatchResultOpensAsItsOwnConversation) {
  typeAndScan(u"Mail alice@example.com");
  ws().cleanAndCopy();
  const QString a = writeFile(QStringLiteral("a.txt"), "Mail bob@example.org");
  ws().addBatchFiles({a});
  settle();
  ws().processBatch();
  settle();
  const std::u16string id = ws().batch().results()[0].id;
  ws().openBatchResult(id);
  EXPECT_EQ(namesOf(ws()), (std::vector<std::u16string>{u"Conversation 1", u"a.txt"}));
  // The conversation takes over the mapping made for the file, so alice's mapping in the first
  // conversation is neither extended nor replaced.
  EXPECT_EQ(ws().cleaning().mappings(), ws().batch().results()[0].mappings);
  // Opening it again finds the same conversation.
  ws().openBatchResult(id);
  EXPECT_EQ(ws().conversations().set().conversations().size(), 2u);
  ws().switchConversation(ws().conversations().set().conversations()[0].id);
  EXPECT_EQ(ws().cleaning().mappings().front().originalValue, u"alice@example.com");
}

}  // namespace
}  // namespace qq::test
