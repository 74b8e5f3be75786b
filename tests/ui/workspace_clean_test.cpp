/*
 * Drives a workspace through cleaning, saving, unlocking, restoring, quick cleaning and pasting,
 * and checks the toast, the clipboard, the store and the visible state after each step. The
 * fixture's store_ outlives a workspace, so calling open() again acts as a restart that finds what
 * the last one saved. Sealing, unlocking and quick cleaning finish in the background, so their
 * results are read only after settle(), while other outcomes are checked at once.
 */
#include "engine/entity.h"
#include "engine/utf.h"
#include "storage/saved_session.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

using CleanTest = WorkspaceTest;

// Only compared byte for byte and never unlocked, so it need not be a valid envelope.
constexpr std::string_view kEarlierSession = "earlier envelope";

// A failed save must not cost the user the session saved before it: with a blank passphrase or a
// refused write the earlier envelope stays and is still offered, though the new mapping was not
// stored. With saving off the earlier envelope is removed.
TEST_F(CleanTest, CleanAndCopyReportsEachSaveOutcome) {
  const struct {
    const char* name;
    bool saveHistory;
    std::u16string passphrase;
    bool refuseWrites;
    std::u16string message;
    bool available;
    bool earlierSessionStays;
  } cases[] = {
      {"saving off", false, u"secret", false, u"Cleaned and copied", false, false},
      {"blank passphrase", true, u"  ", false, u"Cleaned and copied; mapping not saved", true,
       true},
      {"saved", true, u"secret", false, u"Cleaned, copied, and saved", true, false},
      {"store refuses", true, u"secret", true, u"Cleaned and copied; encrypted save failed", true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store_.setRefuseWrites(false);
    // The setting reaches the workspace only through the store, so it has to be written before
    // open().
    ASSERT_TRUE(store_.set(kSettingsKey, c.saveHistory ? R"({"saveHistory":true})" : "{}"));
    ASSERT_TRUE(store_.set(kLastSessionKey, kEarlierSession));
    open();
    ws().changePassphrase(c.passphrase);
    typeAndScan(std::u16string(kEmailText));
    // Refusal starts only now, because the setup above needs its own writes to succeed.
    store_.setRefuseWrites(c.refuseWrites);
    ws().cleanAndCopy();
    // The visible result is set before the save ends.
    EXPECT_EQ(ws().cleaning().cleanedText(), u"Contact [EMAIL_1] today");
    settle();
    EXPECT_EQ(toast(), c.message);
    EXPECT_EQ(*platform_.clipboard, u"Contact [EMAIL_1] today");
    EXPECT_EQ(ws().privacy().savedSessionAvailable(), c.available);
    // An empty optional compares unequal to the text, so a removed session and a replaced one both
    // count as not staying.
    EXPECT_EQ(store_.get(kLastSessionKey) == kEarlierSession, c.earlierSessionStays);
  }
}

TEST_F(CleanTest, ASavedSessionUnlocksAfterARestartAndOnlyTheRightPassphraseOpensIt) {
  ws().changeSetting(SettingField::SaveHistory, true);
  ws().changePassphrase(u"correct horse");
  typeAndScan(std::u16string(kEmailAndKeyText));
  ws().cleanAndCopy();
  settle();
  ASSERT_EQ(toast(), u"Cleaned, copied, and saved");
  const std::vector<MappingEntry> mappings = ws().cleaning().mappings();
  const std::u16string cleaned = ws().cleaning().cleanedText();

  open();
  EXPECT_TRUE(ws().privacy().savedSessionAvailable());
  // Moves away from the profile the session was saved under, so that finding Developer after the
  // unlock proves it came from the envelope.
  ws().setProfile(Profile::General);
  ws().unlockSavedMapping();
  EXPECT_EQ(toast(), u"Passphrase required");

  // Every failure reads the same and changes nothing.
  const std::string envelope = *store_.get(kLastSessionKey);
  std::string damaged = envelope;
  // The searched text is 14 characters long, so offset 15 is the second character of the
  // ciphertext value. Flipping its lowest bit changes the content but not the length. The search
  // relies on the envelope having no space after the colon.
  damaged[damaged.find("\"ciphertext\":\"") + 15] ^= 1;
  for (const auto& [stored, passphrase] :
       {std::pair{envelope, u"wrong"}, std::pair{std::string("not json"), u"correct horse"},
        std::pair{damaged, u"correct horse"}}) {
    ASSERT_TRUE(store_.set(kLastSessionKey, stored));
    ws().changePassphrase(passphrase);
    ws().unlockSavedMapping();
    settle();
    EXPECT_EQ(toast(), u"Wrong passphrase or corrupt mapping");
    EXPECT_TRUE(ws().cleaning().mappings().empty());
    EXPECT_EQ(ws().scan().profile(), Profile::General);
  }

  // The last failing case already left the right passphrase in place, so only the intact envelope
  // has to be put back.
  ASSERT_TRUE(store_.set(kLastSessionKey, envelope));
  ws().unlockSavedMapping();
  settle();
  EXPECT_EQ(toast(), u"Saved mapping unlocked");
  EXPECT_EQ(ws().cleaning().mappings(), mappings);
  EXPECT_EQ(ws().cleaning().cleanedText(), cleaned);
  EXPECT_EQ(ws().scan().profile(), Profile::Developer);
  EXPECT_EQ(ws().window().activeTab(), Tab::Mapping);
  // The source text does not come back with the session, and unlocking leaves the envelope in the
  // store for another time.
  EXPECT_TRUE(ws().scan().sourceText().empty());
  EXPECT_TRUE(store_.get(kLastSessionKey));
  // The unlocked text matches no current detections, so Copy has nothing to copy.
  ws().copyCleanedText();
  EXPECT_EQ(toast(), u"Nothing to copy");

  ws().clearSavedMapping();
  EXPECT_EQ(toast(), u"Saved mapping cleared");
  EXPECT_FALSE(ws().privacy().savedSessionAvailable());
  ws().unlockSavedMapping();
  EXPECT_EQ(toast(), u"No saved mapping");
}

TEST_F(CleanTest, ASessionClearedWhileSealingIsNotBroughtBack) {
  ws().changeSetting(SettingField::SaveHistory, true);
  ws().changePassphrase(u"secret");
  typeAndScan(std::u16string(kEmailText));
  ws().cleanAndCopy();
  // Runs before settle(), while the save is still pending. When the seal then completes, its
  // envelope must be dropped, and its toast replaces the one about clearing.
  ws().clearMappings();
  EXPECT_EQ(toast(), u"Active and saved mappings cleared");
  settle();
  EXPECT_EQ(toast(), u"Cleaned and copied; mapping not saved");
  EXPECT_FALSE(store_.get(kLastSessionKey));
  EXPECT_FALSE(ws().privacy().savedSessionAvailable());
}

// The toast says what a restore did, altered placeholders come back unless the user asked for
// exact matching, and the report counts what was found.
TEST_F(CleanTest, RestoreSaysWhatItDidAndRestoresAlteredPlaceholders) {
  typeAndScan(u"Mail jane.doe@example.com and call +1 415 555 0132");
  ws().cleanAndCopy();
  ASSERT_EQ(ws().cleaning().cleanedText(), u"Mail [EMAIL_1] and call [PHONE_1]");
  struct Case {
    std::u16string_view reply;
    bool altered;
    std::u16string_view restored;
    std::u16string_view toast;
  };
  // The first two cases share a reply: 【email_1】 differs from [EMAIL_1] in brackets and case, so
  // it comes back only when altered forms are allowed, while [PHONE_1] comes back both times.
  // [EMAIL_7] has the placeholder form but no mapping entry, and [1] does not count as a
  // placeholder at all, hence the different toasts.
  const Case cases[] = {
      {u"Write to 【email_1】 or [PHONE_1].", true,
       u"Write to jane.doe@example.com or +1 415 555 0132.", u"Placeholders restored"},
      {u"Write to 【email_1】 or [PHONE_1].", false, u"Write to 【email_1】 or +1 415 555 0132.",
       u"Placeholders restored"},
      {u"Ask [EMAIL_7] about it.", true, u"Ask [EMAIL_7] about it.",
       u"Nothing restored: the reply's placeholders are not in this mapping"},
      {u"Nothing to see here [1].", true, u"Nothing to see here [1].",
       u"No placeholders to restore"},
  };
  for (const Case& c : cases) {
    ws().changeSetting(SettingField::RestoreAlteredPlaceholders, c.altered);
    ws().editAiReply(std::u16string(c.reply));
    ws().restoreReply();
    EXPECT_EQ(ws().cleaning().restoredText(), c.restored) << utf16ToUtf8(c.reply);
    EXPECT_EQ(toast(), c.toast) << utf16ToUtf8(c.reply);
  }
  ws().changeSetting(SettingField::RestoreAlteredPlaceholders, true);
  // One altered, one exact and one unknown placeholder. The first two belong to the same mapping
  // entry, so the report holds a single restored item with a count of 1 for each form, and the
  // altered span starts at 0 because [EMAIL 1] opens the reply.
  ws().editAiReply(u"[EMAIL 1], [EMAIL_1] and [EMAIL_9]");
  ws().restoreReply();
  const auto& report = ws().cleaning().restoration();
  ASSERT_TRUE(report.has_value());
  ASSERT_EQ(report->restored.size(), 1u);
  EXPECT_EQ(report->restored[0].exact, 1u);
  EXPECT_EQ(report->restored[0].variantCount, 1u);
  EXPECT_EQ(report->unknown, std::vector<std::u16string>{u"[EMAIL_9]"});
  ASSERT_EQ(report->variantSpans.size(), 1u);
  EXPECT_EQ(report->variantSpans[0].start, 0u);
  ws().clearSession();
  EXPECT_FALSE(ws().cleaning().restoration().has_value());
}

TEST_F(CleanTest, AFailedClipboardWriteKeepsTheCleanedResult) {
  typeAndScan(std::u16string(kEmailText));
  platform_.clipboardWritable = false;
  ws().cleanAndCopy();
  EXPECT_EQ(toast(), u"Clipboard unavailable");
  EXPECT_EQ(ws().cleaning().cleanedText(), u"Contact [EMAIL_1] today");
  EXPECT_EQ(ws().cleaning().mappings().size(), 1u);
}

TEST_F(CleanTest, RestoreUsesTheActiveMappingAndSaysWhenThereIsNone) {
  ws().editAiReply(u"Reply to [EMAIL_1]");
  ws().restoreReply();
  EXPECT_EQ(toast(), u"No mapping available");
  EXPECT_EQ(ws().cleaning().restoredText(), u"Reply to [EMAIL_1]");

  // Cleaning keeps a reply that was entered before any mapping existed, so it can be restored
  // without typing it again.
  typeAndScan(std::u16string(kEmailText));
  ws().cleanAndCopy();
  EXPECT_EQ(ws().cleaning().aiReply(), u"Reply to [EMAIL_1]");
  ws().restoreReply();
  EXPECT_EQ(toast(), u"Placeholders restored");
  EXPECT_EQ(ws().cleaning().restoredText(), u"Reply to jane.doe@example.com");
  ws().copyRestoredText();
  EXPECT_EQ(toast(), u"Restored text copied");
  EXPECT_EQ(*platform_.clipboard, u"Reply to jane.doe@example.com");

  ws().clearSession();
  EXPECT_EQ(toast(), u"Session cleared");
  EXPECT_TRUE(ws().cleaning().mappings().empty());
  EXPECT_TRUE(ws().cleaning().aiReply().empty());
  EXPECT_TRUE(ws().cleaning().restoredText().empty());
  EXPECT_EQ(ws().scan().scanState(), ScanState::Idle);
  ws().editAiReply(u"");
  ws().restoreReply();
  EXPECT_EQ(ws().cleaning().restoredText(), u"");
  EXPECT_EQ(toast(), u"No mapping available");
}

TEST_F(CleanTest, QuickCleanRespectsTogglesThenShowsTheReviewWithTogglesReset) {
  typeAndScan(std::u16string(kEmailAndKeyText));
  // Switches the email off, so it must survive the quick clean of the same text below, leaving the
  // key as the only mapping entry.
  for (const Entity& e : ws().scan().entities())
    if (e.type == u"EMAIL") ws().toggleEntity(e.id);
  // The mark covers "Mail", yet that word stays in the cleaned clipboard: manual marks are dropped
  // here, not applied.
  ws().setSelection({0, 4});
  ws().markSelection();
  ws().editAiReply(u"old reply");
  platform_.clipboard = std::u16string(kEmailAndKeyText);

  ws().quickCleanClipboard(QuickCleanSource::Shortcut);
  // A second request while the first runs is dropped without a word.
  ws().quickCleanClipboard(QuickCleanSource::Menu);
  settle();
  EXPECT_EQ(toast(), u"Clipboard cleaned from shortcut");
  // A single write confirms that the second request did nothing.
  EXPECT_EQ(platform_.clipboardWrites, 1);
  EXPECT_EQ(*platform_.clipboard, u"Mail jane.doe@example.com with OPENAI_API_KEY=[API_KEY_1]");
  EXPECT_EQ(ws().cleaning().cleanedText(), *platform_.clipboard);
  EXPECT_EQ(ws().window().activeTab(), Tab::Review);
  EXPECT_EQ(ws().scan().scanState(), ScanState::Current);
  EXPECT_TRUE(ws().scan().toggleOverrides().empty());
  EXPECT_TRUE(ws().scan().manualMarks().empty());
  EXPECT_TRUE(ws().cleaning().aiReply().empty());
  EXPECT_EQ(ws().cleaning().mappings().size(), 1u);
  EXPECT_FALSE(ws().cleaning().canCopy());

  ws().quickCleanClipboard(QuickCleanSource::Menu);
  settle();
  EXPECT_EQ(toast(), u"Clipboard cleaned from menu");

  // Whitespace alone counts as no text, whereas a clipboard without a value is reported as a
  // failure. Both end before any background work, so no settle() is needed.
  platform_.clipboard = u" \n";
  ws().quickCleanClipboard(QuickCleanSource::Menu);
  EXPECT_EQ(toast(), u"Clipboard has no text");
  platform_.clipboard.reset();
  ws().quickCleanClipboard(QuickCleanSource::Menu);
  EXPECT_EQ(toast(), u"Quick clean failed");
  platform_.clipboard = std::u16string(kEmailText);
  platform_.clipboardWritable = false;
  ws().quickCleanClipboard(QuickCleanSource::Shortcut);
  settle();
  EXPECT_EQ(toast(), u"Quick clean failed");
  // The clipboard text has already become the source when the write back fails, and it stays
  // there.
  EXPECT_EQ(ws().scan().sourceText(), kEmailText);
}

TEST_F(CleanTest, PasteLoadsTheClipboardAsANewSource) {
  typeAndScan(std::u16string(kEmailText));
  ws().cleanAndCopy();
  ws().editAiReply(u"reply");
  platform_.clipboard = u"pasted text";
  ws().pasteFromClipboard();
  EXPECT_EQ(toast(), u"Clipboard loaded");
  EXPECT_EQ(ws().scan().sourceText(), u"pasted text");
  EXPECT_TRUE(ws().cleaning().cleanedText().empty());
  EXPECT_TRUE(ws().cleaning().aiReply().empty());
  // A new source discards the cleaned text and the reply but keeps the mapping.
  EXPECT_EQ(ws().cleaning().mappings().size(), 1u);
  platform_.clipboard.reset();
  ws().pasteFromClipboard();
  EXPECT_EQ(toast(), u"Clipboard permission needed");
  // A failed read leaves the current source untouched.
  EXPECT_EQ(ws().scan().sourceText(), u"pasted text");
}

}  // namespace
}  // namespace qq::test
