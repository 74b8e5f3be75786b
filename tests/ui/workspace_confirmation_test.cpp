/*
 * Checks that actions which discard data put a question to the fake platform and obey its answer.
 * A test builds state through the workspace, sets confirmAnswer, runs the action, then reads
 * platform_.confirmations for the question and the models or store_ for what survived. Recorded
 * questions are not reset between steps, so expected counts are totals for the whole test. Saved
 * data lives in store_, outside the workspace, which lets open() act as a restart.
 */
#include <QString>

#include "storage/saved_session.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

// Actions that delete what the user may still want ask first; a "no" leaves everything.
class ConfirmationTest : public WorkspaceTest {
 protected:
  // A cleaned session whose mapping is saved encrypted on this device.
  void cleanWithSavedMapping() {
    // Saving and the passphrase are set before the clean, because the clean is what leads to the
    // encrypted save; settle() then waits until that save is done.
    ws().changeSetting(SettingField::SaveHistory, true);
    ws().changePassphrase(u"correct horse");
    typeAndScan(std::u16string(kEmailText));
    ws().cleanAndCopy();
    settle();
    ASSERT_TRUE(ws().privacy().savedSessionAvailable());
  }
  // One processed batch file, ready to be opened from the Files tab.
  std::u16string processedFile() {
    ws().addBatchFiles({writeFile(QStringLiteral("a.txt"), "Mail jane.doe@example.com")});
    settle();
    ws().processBatch();
    settle();
    return ws().batch().results().at(0).id;
  }
};

TEST_F(ConfirmationTest, ClearSessionAsksOnlyWhenASavedMappingGoesToo) {
  typeAndScan(std::u16string(kEmailText));
  ws().cleanAndCopy();
  ws().clearSession();
  EXPECT_TRUE(platform_.confirmations.empty());
  EXPECT_TRUE(ws().scan().sourceText().empty());

  cleanWithSavedMapping();
  platform_.confirmAnswer = false;
  ws().clearSession();
  // One in total: the earlier clear, made with nothing saved, added no question.
  ASSERT_EQ(platform_.confirmations.size(), 1u);
  EXPECT_TRUE(
      platform_.confirmations[0].detail.contains(QStringLiteral("saved encrypted mapping")));
  EXPECT_EQ(platform_.confirmations[0].action.toStdU16String(), u"Clear Session");
  EXPECT_EQ(ws().scan().sourceText(), kEmailText);
  EXPECT_TRUE(store_.get(kLastSessionKey).has_value());

  platform_.confirmAnswer = true;
  ws().clearSession();
  EXPECT_TRUE(ws().scan().sourceText().empty());
  EXPECT_FALSE(store_.get(kLastSessionKey).has_value());
  EXPECT_EQ(toast(), u"Session cleared");
}

TEST_F(ConfirmationTest, ClearLocalDataListsWhatGoesAndANoKeepsIt) {
  cleanWithSavedMapping();
  platform_.confirmAnswer = false;
  ws().clearLocalData();
  ASSERT_EQ(platform_.confirmations.size(), 1u);
  for (const char* part : {"custom rules", "settings", "saved encrypted mapping"}) {
    EXPECT_TRUE(platform_.confirmations[0].detail.contains(QLatin1String(part))) << part;
  }
  EXPECT_TRUE(ws().privacy().settings().saveHistory);
  EXPECT_TRUE(store_.get(kLastSessionKey).has_value());

  platform_.confirmAnswer = true;
  ws().clearLocalData();
  EXPECT_FALSE(ws().privacy().settings().saveHistory);
  EXPECT_FALSE(store_.get(kLastSessionKey).has_value());
}

TEST_F(ConfirmationTest, LoadingAFileResultAsksOnlyOverAnEditedSource) {
  // The batch runs first, so the later edits and loads are the last thing to touch the source
  // before each open.
  const std::u16string file = processedFile();
  // A source loaded as a whole (the sample) is replaced without a question.
  ws().loadSample();
  ws().openBatchResult(file);
  EXPECT_TRUE(platform_.confirmations.empty());
  EXPECT_EQ(ws().window().activeTab(), Tab::Mapping);

  ws().editSource(u"notes I typed myself");
  platform_.confirmAnswer = false;
  ws().openBatchResult(file);
  ASSERT_EQ(platform_.confirmations.size(), 1u);
  EXPECT_EQ(platform_.confirmations[0].action.toStdU16String(), u"Load");
  EXPECT_EQ(ws().scan().sourceText(), u"notes I typed myself");

  platform_.confirmAnswer = true;
  ws().openBatchResult(file);
  // The source becomes the file's cleaned text, so the address written to a.txt shows up here as
  // [EMAIL_1].
  EXPECT_EQ(ws().scan().sourceText(), u"Mail [EMAIL_1]");
}

TEST_F(ConfirmationTest, QuestionsComeInTheWindowsLanguage) {
  ws().setLanguage(Language::Zh);
  platform_.confirmAnswer = false;
  ws().clearLocalData();
  ASSERT_EQ(platform_.confirmations.size(), 1u);
  EXPECT_EQ(platform_.confirmations[0].question.toStdU16String(), u"清除所有本地数据？");
  EXPECT_EQ(platform_.confirmations[0].action.toStdU16String(), u"清空本地数据");
}

TEST_F(ConfirmationTest, ASavedMappingSaysWhenItWasSavedAndIsAnnouncedAfterARestart) {
  cleanWithSavedMapping();
  EXPECT_EQ(ws().privacy().savedAt().size(), 5u);  // "14:05"
  // Builds a new workspace over the same store_, so the mapping is still stored but locked. The
  // time it was saved is not shown in that state, hence the empty savedAt() below.
  open();
  EXPECT_EQ(toast(), u"A saved mapping is waiting: unlock it in Privacy");
  EXPECT_TRUE(ws().privacy().savedAt().empty());
  // Nothing stored: nothing announced.
  ASSERT_TRUE(store_.remove(kLastSessionKey));
  open();
  EXPECT_TRUE(toast().empty());
}

}  // namespace
}  // namespace qq::test
