/*
 * Follows a source text from typing through scanning and review to the clean. Edits make earlier
 * findings outdated; an automatic or requested scan replaces them, and cleaning works from the
 * findings still enabled. The tests use open() with a short scan wait or toast time where a timer
 * has to fire, and otherwise start scans by hand. A scan counts as Current as soon as it is
 * requested, before its findings arrive, so tests that read findings call settle() first. Signals,
 * toasts and the fake clipboard show what reached the user.
 */
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "review/readiness.h"
#include "storage/settings_store.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

using ScanTest = WorkspaceTest;

// Gives the first entity of that type, or null. The pointer leads into the model's list, so it
// should not be kept across an edit, toggle or rescan.
const Entity* findType(const Workspace& ws, std::u16string_view type) {
  for (const Entity& e : ws.scan().entities())
    if (e.type == type) return &e;
  return nullptr;
}

// Views redraw on these signals alone, so each must fire only when its part changed.
TEST_F(ScanTest, TypingAfterAScanTellsOnlyWhatChanged) {
  typeAndScan(std::u16string(kEmailAndKeyText));
  ASSERT_FALSE(ws().scan().entities().empty());
  const ScanModel& scan = ws().scan();
  const CleaningModel& cleaning = ws().cleaning();
  // The spies are attached after the first scan, so the counts below start at zero and cover the
  // edits alone.
  QSignalSpy source(&scan, &ScanModel::sourceChanged);
  QSignalSpy status(&scan, &ScanModel::scanStatusChanged);
  QSignalSpy detections(&scan, &ScanModel::detectionsChanged);
  QSignalSpy preview(&cleaning, &CleaningModel::previewChanged);
  QSignalSpy readiness(&cleaning, &CleaningModel::readinessChanged);
  QSignalSpy rules(&ws().rules(), &RulesModel::rulesChanged);
  QSignalSpy mappings(&cleaning, &CleaningModel::mappingsChanged);

  // The first key makes the scan stale: the detections go once.
  ws().editSource(std::u16string(kEmailAndKeyText) + u"x");
  EXPECT_EQ(source.count(), 1);
  EXPECT_EQ(status.count(), 1);
  EXPECT_EQ(detections.count(), 1);
  EXPECT_EQ(preview.count(), 1);
  EXPECT_EQ(readiness.count(), 1);

  // Later keys change the text and nothing else.
  ws().editSource(std::u16string(kEmailAndKeyText) + u"xy");
  ws().editSource(std::u16string(kEmailAndKeyText) + u"xyz");
  // Three edits give three source signals, while the other counts stay at one: there were no
  // findings left to drop.
  EXPECT_EQ(source.count(), 3);
  EXPECT_EQ(status.count(), 1);
  EXPECT_EQ(detections.count(), 1);
  EXPECT_EQ(preview.count(), 1);
  EXPECT_EQ(readiness.count(), 1);
  EXPECT_EQ(rules.count(), 0);
  EXPECT_EQ(mappings.count(), 0);

  // The scan result arrives once for the newest text.
  ws().runScan(false);
  settle();
  EXPECT_EQ(detections.count(), 3);  // dropped while scanning, then the result
  EXPECT_EQ(ws().scan().scannedText(), std::u16string(kEmailAndKeyText) + u"xyz");
}

TEST_F(ScanTest, TypingWaitsForTheAutomaticScanThenShowsDetectionsOfThatText) {
  // The first value is the wait before an automatic scan, the second how long a toast stays.
  open({300ms, 1h});
  ws().editSource(std::u16string(kEmailText));
  EXPECT_EQ(ws().scan().scanState(), ScanState::Pending);
  EXPECT_TRUE(ws().scan().entities().empty());
  EXPECT_FALSE(ws().cleaning().cleanedPreview());
  EXPECT_EQ(ws().scan().scanModeLabel(), u"Auto scan");

  // Each keystroke restarts the wait.
  QTest::qWait(150);
  ws().editSource(std::u16string(kEmailText) + u" ");
  QTest::qWait(150);
  // 300 ms have passed since the first edit but about 150 ms since the second. A wait that was not
  // restarted would have ended by now.
  EXPECT_EQ(ws().scan().scanState(), ScanState::Pending);

  ASSERT_TRUE(QTest::qWaitFor([&] { return ws().scan().scanState() == ScanState::Current; }));
  // Current is reached when the scan starts; this waits for its result.
  settle();
  EXPECT_EQ(ws().scan().scannedText(), ws().scan().sourceText());
  ASSERT_NE(findType(ws(), u"EMAIL"), nullptr);
  ASSERT_TRUE(ws().scan().lastScanTime());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                  .match(QString::fromStdU16String(*ws().scan().lastScanTime()))
                  .hasMatch());
  // The added trailing space is kept, since cleaning replaces the found values and leaves the rest
  // alone.
  EXPECT_EQ(ws().cleaning().cleanedPreview()->cleanedText, u"Contact [EMAIL_1] today ");
  EXPECT_EQ(ws().scan().enabledCount(), 1u);
  EXPECT_TRUE(ws().scan().canExportReport());
  EXPECT_TRUE(toast().empty());
}

// The stored switch reaches every scan of the workspace: the source, a switch flip (which
// scans the same text again) and quick clean; stored phone regions come before CN and US.
TEST_F(ScanTest, ThoroughSettingReachesSourceScansAndQuickClean) {
  // Stored before the first ws() call, so the workspace finds these settings when it is created.
  // The list is untidy on purpose: "gb" has to become upper case and the number 7 has to be
  // dropped.
  ASSERT_TRUE(
      store_.set(kSettingsKey, R"({"thoroughDetection":true,"phoneRegions":["gb","DE",7]})"));
  const ScanOptions options = ws().privacy().scanOptions();
  EXPECT_TRUE(options.thorough);
  // The last four entries are compared, leaving open what may stand ahead of them.
  const std::vector<std::string> tail(options.phoneRegions.end() - 4, options.phoneRegions.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"GB", "DE", "CN", "US"}));

  const std::u16string letter = u"Dear Priya Raghunathan, thanks for the call.";
  typeAndScan(letter);
  // The name is found by thorough detection alone; the same text gives no PERSON once the setting
  // is off.
  ASSERT_NE(findType(ws(), u"PERSON"), nullptr);
  ws().changeSetting(SettingField::ThoroughDetection, false);
  settle();
  EXPECT_EQ(findType(ws(), u"PERSON"), nullptr);
  // The switched-off state is stored by leaving the key out, not by writing false.
  EXPECT_EQ(store_.get(kSettingsKey)->find("thoroughDetection"), std::string::npos);

  ws().changeSetting(SettingField::ThoroughDetection, true);
  platform_.clipboard = letter;
  ws().quickCleanClipboard(QuickCleanSource::Shortcut);
  settle();
  EXPECT_EQ(*platform_.clipboard, u"Dear [PERSON_1], thanks for the call.");
}

TEST_F(ScanTest, BlankSourceEndsIdleAfterTheWaitAndStaysIdle) {
  open({20ms, 1h});
  ws().editSource(u"   \n ");
  EXPECT_EQ(ws().scan().scanState(), ScanState::Pending);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ws().scan().scanState() == ScanState::Idle; }));
  // Four times the scan wait, long enough for another automatic scan to show itself if blank text
  // started one.
  QTest::qWait(80);
  EXPECT_EQ(ws().scan().scanState(), ScanState::Idle);
  // No time is shown because blank text is never actually scanned.
  EXPECT_FALSE(ws().scan().lastScanTime());

  ws().runScan(true);
  EXPECT_EQ(toast(), u"Nothing to scan");
  // Emptying the source goes to Idle at once, without the Pending wait that blank text had.
  ws().editSource(u"");
  EXPECT_EQ(ws().scan().scanState(), ScanState::Idle);
}

TEST_F(ScanTest, ALargeSourceWaitsForAManualScanAndCleanAndCopyScansFirst) {
  open({20ms, 1h});
  std::u16string text(kEmailText);
  // Too long for automatic scans. The padding letters follow the address, so there is still one
  // value to find.
  text.resize(50001, u'x');
  ws().editSource(text);
  EXPECT_EQ(ws().scan().scanModeLabel(), u"Manual scan");
  QTest::qWait(80);
  // Stale, not Pending: no timer is running for a text this size, as the wait of 80 ms against a
  // 20 ms timer shows.
  EXPECT_EQ(ws().scan().scanState(), ScanState::Stale);
  EXPECT_TRUE(ws().scan().entities().empty());
  EXPECT_FALSE(ws().scan().canExportReport());

  // The first press scans and refuses, so that the user sees the findings before anything is
  // copied. No clipboard write may happen here.
  ws().cleanAndCopy();
  EXPECT_EQ(toast(), u"Review fresh scan, then clean");
  EXPECT_EQ(ws().scan().scanState(), ScanState::Current);
  EXPECT_EQ(platform_.clipboardWrites, 0);
  EXPECT_TRUE(ws().cleaning().cleanedText().empty());

  // The second press, even before the detections have arrived, cleans what they find.
  ws().cleanAndCopy();
  settle();
  EXPECT_EQ(toast(), u"Cleaned and copied");
  EXPECT_EQ(platform_.clipboardWrites, 1);
  // The first 18 characters take in the placeholder and the space after it: 7 + 1 + 9 + 1. The
  // padding is left out of the comparison.
  EXPECT_EQ(platform_.clipboard->substr(0, 18), u"Contact [EMAIL_1] ");

  // One more character over the limit is stale again until the Scan button.
  ws().editSource(text + u"y");
  EXPECT_EQ(ws().scan().scanState(), ScanState::Stale);
  ws().runScan(true);
  EXPECT_EQ(toast(), u"Scan complete");
  settle();
  EXPECT_NE(findType(ws(), u"EMAIL"), nullptr);
}

TEST_F(ScanTest, CleanAndCopyWhileTheScanIsPendingScansFirstAndCleansOnTheSecondPress) {
  ws().editSource(std::u16string(kEmailText));
  EXPECT_EQ(ws().scan().scanState(), ScanState::Pending);
  // Stands for something the user copied earlier; a refused clean must not overwrite it.
  platform_.clipboard = u"raw text with secrets";
  ws().cleanAndCopy();
  EXPECT_EQ(toast(), u"Review fresh scan, then clean");
  // The scan ran at once, and the refusal stays in view (the toast fades) until the next press.
  EXPECT_EQ(ws().scan().scanState(), ScanState::Current);
  EXPECT_TRUE(ws().cleaning().cleanRefused());
  EXPECT_EQ(platform_.clipboardWrites, 0);
  EXPECT_EQ(*platform_.clipboard, u"raw text with secrets");
  // The second press comes without settle(), so the clean may have to wait for the findings of the
  // scan just started.
  ws().cleanAndCopy();
  EXPECT_FALSE(ws().cleaning().cleanRefused());
  settle();
  EXPECT_EQ(toast(), u"Cleaned and copied");
  EXPECT_EQ(*platform_.clipboard, u"Contact [EMAIL_1] today");
  EXPECT_EQ(ws().cleaning().cleanedText(), u"Contact [EMAIL_1] today");
  ASSERT_EQ(ws().cleaning().mappings().size(), 1u);
  EXPECT_EQ(ws().cleaning().mappings()[0].originalValue, u"jane.doe@example.com");
  EXPECT_TRUE(ws().cleaning().canCopy());
  EXPECT_EQ(ws().cleaning().readiness().status, ReadinessStatus::Ready);

  ws().editSource(u"");
  // With an empty source there is nothing to review, so the press is answered directly and not
  // with a request to scan.
  ws().cleanAndCopy();
  EXPECT_EQ(toast(), u"Nothing to clean");
}

TEST_F(ScanTest, OnlyTheNewestScanRequestReachesTheScreen) {
  std::u16string first(kEmailText);
  // Padded with spaces to keep the first scan busy for longer, so that the later requests overtake
  // it.
  first.resize(40000, u' ');
  ws().editSource(first);
  ws().runScan(false);
  ws().setProfile(Profile::General);
  ws().editSource(u"Write to john@example.org");
  ws().runScan(false);
  // Saving the rule scans once more. None of the requests is waited for on its own, so the outcome
  // must match the last text, profile and rules together.
  ws().setDraft(CustomRule{u"", u"Write", u"Write", RuleMode::Keyword, u"CUSTOM", false, true});
  ws().saveDraftRule();
  settle();
  ASSERT_EQ(ws().scan().entities().size(), 2u);
  EXPECT_EQ(ws().scan().entities()[0].value, u"john@example.org");
  EXPECT_EQ(ws().scan().entities()[1].value, u"Write");
  EXPECT_EQ(ws().cleaning().cleanedPreview()->cleanedText, u"[CUSTOM_1] to [EMAIL_1]");
}

TEST_F(ScanTest, TogglesSurviveRescansOfTheSameTextAndGoWithAnEdit) {
  typeAndScan(std::u16string(kEmailAndKeyText));
  const Entity* email = findType(ws(), u"EMAIL");
  ASSERT_NE(email, nullptr);
  // The id is copied because the toggle may replace the entities the pointer leads into.
  const std::u16string emailId = email->id;
  ws().toggleEntity(emailId);
  EXPECT_FALSE(findType(ws(), u"EMAIL")->enabled);
  EXPECT_EQ(ws().scan().enabledCount(), 1u);

  // A rule change scans the text again; the choice stays with the same entity.
  CustomRule rule{u"", u"Nothing", u"zzz-not-there", RuleMode::Keyword, u"CUSTOM", false, true};
  ws().setDraft(rule);
  ws().saveDraftRule();
  ws().runScan(true);
  settle();
  EXPECT_FALSE(findType(ws(), u"EMAIL")->enabled);
  // A disabled finding is left in the cleaned text as it is.
  EXPECT_NE(ws().cleaning().cleanedPreview()->cleanedText.find(u"jane.doe"), std::u16string::npos);

  ws().setCategoryEnabled(Category::Secrets, false);
  EXPECT_EQ(ws().scan().enabledCount(), 0u);
  // The key counts as high risk and the address does not, so with both disabled the count is one.
  EXPECT_EQ(ws().cleaning().readiness().disabledHighRiskCount, 1u);

  // A single added space makes it a different text. The earlier choices are dropped and both
  // findings are enabled again.
  ws().editSource(ws().scan().sourceText() + u" ");
  ws().runScan(false);
  settle();
  EXPECT_TRUE(ws().scan().toggleOverrides().empty());
  EXPECT_EQ(ws().scan().enabledCount(), 2u);
}

TEST_F(ScanTest, AToggleAfterCleaningMakesCopyCleanAfresh) {
  typeAndScan(std::u16string(kEmailAndKeyText));
  ws().cleanAndCopy();
  EXPECT_TRUE(ws().cleaning().canCopy());
  ws().copyCleanedText();
  EXPECT_EQ(toast(), u"Copied");

  ws().toggleEntity(findType(ws(), u"EMAIL")->id);
  // The existing cleaned text still hides the address the user has just decided to keep, so it no
  // longer matches the choices.
  EXPECT_FALSE(ws().cleaning().cleanedTextIsCurrent());
  EXPECT_FALSE(ws().cleaning().canCopy());
  // Copying now cleans first, as the toast tells. The address is disabled and therefore goes out
  // in plain form.
  ws().copyCleanedText();
  EXPECT_EQ(toast(), u"Cleaned and copied");
  EXPECT_NE(platform_.clipboard->find(u"jane.doe@example.com"), std::u16string::npos);
  // The conversation keeps the address from the first copy, so its reply still restores.
  EXPECT_EQ(ws().cleaning().mappings().size(), 2u);

  // Hand edits are copied as they are.
  ws().editCleanedText(u"my own words");
  EXPECT_TRUE(ws().cleaning().canCopy());
  ws().copyCleanedText();
  EXPECT_EQ(*platform_.clipboard, u"my own words");
  // The edited text may be copied, but readiness warns, since it is no longer what the clean
  // produced.
  EXPECT_EQ(ws().cleaning().readiness().checks[2].status, CheckStatus::Warn);

  // Both texts have to be blank: with a usable source, copying could clean again as it did above.
  ws().editSource(u"  ");
  ws().editCleanedText(u"");
  ws().copyCleanedText();
  EXPECT_EQ(toast(), u"Nothing to copy");
}

TEST_F(ScanTest, MarksGoWithAnEditWhileReplyAndMappingStay) {
  typeAndScan(u"Project Bluebird ships soon");
  // The end is exclusive: "Project" is 7 letters, the space 1 and "Bluebird" 8, which makes 16.
  ws().setSelection({0, 16});
  EXPECT_EQ(ws().scan().selectedText(), u"Project Bluebird");
  ws().markSelection();
  EXPECT_EQ(toast(), u"Selection marked");
  // Marking scans the text again, and the mark then appears among the entities like any other
  // finding.
  settle();
  ASSERT_EQ(ws().scan().entities().size(), 1u);
  EXPECT_EQ(ws().scan().entities()[0].value, u"Project Bluebird");
  ws().cleanAndCopy();
  ws().editAiReply(u"About [CUSTOM_1]");

  ws().editSource(ws().scan().sourceText() + u"!");
  EXPECT_EQ(toast(), u"Manual marks cleared after edit");
  EXPECT_TRUE(ws().scan().manualMarks().empty());
  EXPECT_EQ(ws().cleaning().aiReply(), u"About [CUSTOM_1]");
  EXPECT_EQ(ws().cleaning().mappings().size(), 1u);
  EXPECT_TRUE(ws().cleaning().cleanedText().empty());
  // The cleaned text is gone, but restoring needs just the reply and the mapping, and both outlive
  // the edit.
  ws().restoreReply();
  EXPECT_EQ(ws().cleaning().restoredText(), u"About Project Bluebird");
  EXPECT_EQ(toast(), u"Placeholders restored");

  // The first selection is empty and the second holds only the space between the two words;
  // neither may become a mark.
  for (const TextSelection selection : {TextSelection{3, 3}, TextSelection{7, 8}}) {
    ws().setSelection(selection);
    ws().markSelection();
    EXPECT_EQ(toast(), u"Select text first");
  }
  EXPECT_TRUE(ws().scan().manualMarks().empty());
}

TEST_F(ScanTest, ToastsDisappearAfterTheirTimeAndANewOneStartsItAgain) {
  // The long scan wait keeps automatic scans from adding toasts of their own.
  open({1h, 300ms});
  ws().runScan(true);
  EXPECT_EQ(toast(), u"Nothing to scan");
  QTest::qWait(200);
  ws().setLanguage(Language::Zh);
  EXPECT_EQ(toast(), u"已切换到中文");
  QTest::qWait(200);
  // 400 ms after the first toast but 200 ms after the second. Had the 300 ms not started again
  // with the new toast, it would be gone by now.
  EXPECT_EQ(toast(), u"已切换到中文");
  ASSERT_TRUE(QTest::qWaitFor([&] { return toast().empty(); }));
  ws().setLanguage(Language::En);
  EXPECT_EQ(toast(), u"Switched to English");
}

}  // namespace
}  // namespace qq::test
