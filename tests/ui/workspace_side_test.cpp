/*
 * Drives a workspace through its public calls and checks custom rules, the rule tester, rule
 * import and export, batch files and the clearing of local data. The asserts read the toast, the
 * state held in memory and, for rules and settings, the backing store. Loading, processing,
 * importing and cleaning finish in settle(), so their results are checked after it, while refusals
 * show their toast at once. State builds up within a test, so the order of its statements matters.
 */
#include <set>

#include <QDir>

#include "engine/custom_rules.h"
#include "storage/rule_store.h"
#include "storage/settings_store.h"
#include "ui/batch_summary.h"
#include "ui/rule_tester.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

using SideTest = WorkspaceTest;

// Starts from newRule() so that the fields a test does not care about keep their defaults, and
// overwrites just the name, pattern and mode.
CustomRule draft(std::u16string name, std::u16string pattern, RuleMode mode = RuleMode::Keyword) {
  CustomRule rule = newRule();
  rule.name = std::move(name);
  rule.pattern = std::move(pattern);
  rule.mode = mode;
  return rule;
}

// Follows a draft into the list: two refused saves leave the list empty, three accepted ones fill
// it, and then the middle rule is edited, disabled and removed. Using the middle one shows that an
// edit keeps its position and id.
TEST_F(SideTest, RulesAreAddedEditedInPlaceAndRemoved) {
  ws().setDraft(draft(u" ", u"Acme"));
  ws().saveDraftRule();
  EXPECT_EQ(toast(), u"Name and pattern required");
  ws().setDraft(draft(u"Nested", u"(a+)+", RuleMode::Regex));
  ws().saveDraftRule();
  EXPECT_EQ(toast(), u"Fix regex pattern");
  EXPECT_TRUE(ws().rules().list().empty());
  // The refused draft is still in place after the failed save, so the tester can run on it. It
  // gives the exact reason where the toast only asks for a fix.
  EXPECT_EQ(testDraftRule(ws().rules().draft(), kRuleTesterSample, u"Draft rule").message,
            u"Nested quantifiers are not allowed");

  for (const auto& name : {u"First", u"Second", u"Third"}) {
    ws().setDraft(draft(name, name));
    ws().saveDraftRule();
    EXPECT_EQ(toast(), u"Rule added");
  }
  ASSERT_EQ(ws().rules().list().size(), 3u);
  EXPECT_EQ(ws().rules().list()[0].id.substr(0, 5), u"rule-");
  const std::u16string secondId = ws().rules().list()[1].id;

  // Leaving the Rules tab first makes the switch done by editRule() visible.
  ws().setActiveTab(Tab::Review);
  ws().editRule(secondId);
  EXPECT_EQ(ws().window().activeTab(), Tab::Rules);
  CustomRule edited = ws().rules().draft();
  edited.pattern = u"Northwind";
  ws().setDraft(edited);
  // Setting the draft does not touch the list; the old pattern stays until saveDraftRule().
  EXPECT_EQ(ws().rules().list()[1].pattern, u"Second");
  ws().saveDraftRule();
  EXPECT_EQ(toast(), u"Rule updated");
  EXPECT_EQ(ws().rules().list()[1].id, secondId);
  EXPECT_EQ(ws().rules().list()[1].pattern, u"Northwind");
  EXPECT_FALSE(ws().rules().editingRuleId());
  EXPECT_TRUE(ws().rules().draft().name.empty());

  ws().toggleRule(secondId);
  EXPECT_FALSE(ws().rules().list()[1].enabled);
  // The rule is opened for editing again before it is removed, so the removal must also end the
  // edit and empty the draft. Otherwise a later save could refer to a rule that is gone.
  ws().editRule(secondId);
  ws().removeRule(secondId);
  EXPECT_EQ(ws().rules().list().size(), 2u);
  EXPECT_FALSE(ws().rules().editingRuleId());
  EXPECT_TRUE(ws().rules().draft().pattern.empty());
  EXPECT_EQ(loadCustomRules(store_), ws().rules().list());
}

TEST_F(SideTest, TheRuleTesterCountsOnlyWhatAGeneralScanKeeps) {
  // The lower-case alternatives find both capitalised names: matching ignores case, and the values
  // keep the spelling of the text.
  EXPECT_EQ(
      testDraftRule(draft(u"", u"northwind|aurora", RuleMode::Regex), kRuleTesterSample, u"Draft")
          .values,
      (std::vector<std::u16string>{u"Northwind", u"Aurora"}));
  // A card number is high risk, so the built-in detection beats the draft's hit inside it.
  EXPECT_EQ(testDraftRule(draft(u"Card", u"4111"), u"card 4111 1111 1111 1111, ref 4111", u"Draft")
                .values,
            std::vector<std::u16string>{u"4111"});
  // A blank pattern yields no values, although the sample text contains spaces.
  EXPECT_TRUE(testDraftRule(draft(u"", u" "), kRuleTesterSample, u"Draft").values.empty());
}

TEST_F(SideTest, RulesImportIsAllOrNothingAndEachCopyGetsAFreshId) {
  platform_.exportFolder = folder_.path();
  ws().exportRulesFile();
  EXPECT_EQ(toast(), u"No rules to export");

  // Rules 1 and 3 are valid and rule 2 fails on its capitalised "Regex", so mode names are
  // case-sensitive and the message counts from 1. The list staying empty shows that rule 1 was not
  // kept either.
  const QString bad = writeFile(
      QStringLiteral("bad.json"),
      R"({"version":1,"rules":[{"name":"A","pattern":"a","mode":"keyword","type":"CUSTOM"},)"
      R"({"name":"B","pattern":"b","mode":"Regex","type":"CUSTOM"},)"
      R"({"name":"C","pattern":"c","mode":"keyword","type":"CUSTOM"}]})");
  ws().importRulesFile(bad);
  settle();
  EXPECT_EQ(toast(), u"Rule 2 is missing required fields");
  EXPECT_TRUE(ws().rules().list().empty());
  ws().importRulesFile(folder_.filePath(QStringLiteral("missing.json")));
  settle();
  EXPECT_EQ(toast(), u"Import failed");

  // Differs from the file above in three accepted ways: it starts with a UTF-8 byte order mark, it
  // is a bare array without the version object, and its two rules share one id.
  const QString good = writeFile(
      QStringLiteral("good.json"),
      "\xEF\xBB\xBF"
      R"([{"id":"fixed","name":"Acme","pattern":"Acme","mode":"keyword","type":"COMPANY"},)"
      R"({"id":"fixed","name":"Code","pattern":"P-\\d+","mode":"regex","type":"CUSTOM"}])");
  // Importing the same file twice appends instead of merging: 2 + 2 = 4 rules, with index 2
  // holding the first rule of the second round.
  for (int round = 0; round < 2; ++round) {
    ws().importRulesFile(good);
    settle();
    EXPECT_EQ(toast(), u"2 rules imported");
  }
  EXPECT_EQ(ws().window().activeTab(), Tab::Rules);
  ASSERT_EQ(ws().rules().list().size(), 4u);
  // A set drops duplicates, so four entries prove that the four ids differ.
  std::set<std::u16string> ids;
  for (const CustomRule& rule : ws().rules().list()) ids.insert(rule.id);
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_FALSE(ids.contains(u"fixed"));
  EXPECT_EQ(ws().rules().list()[2].name, u"Acme");

  ws().exportRulesFile();
  const QString exportedPath = folder_.filePath(QStringLiteral("quietquill-rules.json"));
  EXPECT_EQ(toast(), u"Exported to " + QDir::toNativeSeparators(exportedPath).toStdU16String());
  ws().setLanguage(Language::Zh);
  // The exported file must be readable by the importer: the 4 rules come back as additions, which
  // makes 8.
  ws().importRulesFile(exportedPath);
  settle();
  EXPECT_EQ(toast(), u"已导入 4 条规则");
  EXPECT_EQ(ws().rules().list().size(), 8u);
}

TEST_F(SideTest, BatchFilesLoadProcessAndOpen) {
  ws().processBatch();
  EXPECT_EQ(toast(), u"No files loaded");
  const QString a = writeFile(QStringLiteral("a.txt"), "Mail jane.doe@example.com");
  const QString b = writeFile(QStringLiteral("b.md"), "# Notes\nno secrets here");
  const QString exe = writeFile(QStringLiteral("tool.exe"), "MZ");
  // The extension is accepted here, so the failure comes from reading the content and appears
  // after settle(), unlike the refusal of tool.exe.
  const QString broken = writeFile(QStringLiteral("broken.pdf"), "not a pdf");

  ws().addBatchFiles({exe});
  EXPECT_EQ(toast(), u"Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX");
  ws().addBatchFiles({broken});
  settle();
  EXPECT_EQ(toast(), u"Could not extract text from this file");
  EXPECT_TRUE(ws().batch().files().empty());

  // A refused file does not stop the others; it is counted as failed beside the two that load.
  ws().addBatchFiles({a, exe, b});
  EXPECT_TRUE(ws().batch().activity());
  settle();
  EXPECT_EQ(toast(), u"2 files loaded, 1 failed");
  EXPECT_FALSE(ws().batch().activity());
  EXPECT_EQ(ws().window().activeTab(), Tab::Files);
  ASSERT_EQ(ws().batch().files().size(), 2u);
  EXPECT_EQ(ws().batch().files()[0].name, u"a.txt");
  // "Mail " is 5 bytes and the address 20, which gives 25.
  EXPECT_EQ(ws().batch().files()[0].size, 25u);
  EXPECT_EQ(ws().batch().files()[1].sourceKind, u"text");

  ws().processBatch();
  EXPECT_EQ(ws().batch().activity()->kind, BatchActivity::Kind::Processing);
  settle();
  EXPECT_EQ(toast(), u"2 files processed");
  ASSERT_EQ(ws().batch().results().size(), 2u);
  // Compares addresses: the lookup must return the element inside results(), not an equal copy.
  EXPECT_EQ(batchResultOf(ws().batch(), ws().batch().files()[0].id), &ws().batch().results()[0]);
  EXPECT_EQ(batchTotals(ws().batch()), (BatchTotals{2, 1, 0}));

  // Adding files sends every file back to the queue.
  ws().addBatchFiles({a});
  settle();
  EXPECT_EQ(toast(), u"1 file loaded");
  for (const BatchFile& file : ws().batch().files())
    EXPECT_EQ(batchResultOf(ws().batch(), file.id), nullptr);
  EXPECT_EQ(batchTotals(ws().batch()), (BatchTotals{3, 0, 0}));
  ws().processBatch();
  settle();
  EXPECT_EQ(ws().batch().results().size(), 3u);

  // Leaves a text and a manual mark behind, so that opening a batch result is seen to replace
  // both.
  typeAndScan(u"Project X");
  ws().setSelection({0, 7});
  ws().markSelection();
  ws().setLanguage(Language::Zh);
  ws().openBatchResult(ws().batch().results()[0].id);
  EXPECT_EQ(toast(), u"已加载 a.txt");
  // The cleaned text becomes the new source as well. The original address survives in the
  // mappings, which is what lets the reply below be restored.
  EXPECT_EQ(ws().scan().sourceText(), u"Mail [EMAIL_1]");
  EXPECT_EQ(ws().cleaning().cleanedText(), u"Mail [EMAIL_1]");
  EXPECT_EQ(ws().cleaning().mappings(), ws().batch().results()[0].mappings);
  EXPECT_EQ(ws().window().activeTab(), Tab::Mapping);
  EXPECT_TRUE(ws().scan().manualMarks().empty());
  ws().editAiReply(u"Done for [EMAIL_1]");
  ws().restoreReply();
  EXPECT_EQ(ws().cleaning().restoredText(), u"Done for jane.doe@example.com");

  ws().clearBatch();
  EXPECT_EQ(toast(), u"Batch cleared");
  EXPECT_TRUE(ws().batch().files().empty());
}

// The clear comes before settle(), while loading is still under way. Results that arrive late must
// neither bring files back nor replace the "Batch cleared" toast.
TEST_F(SideTest, ClearingTheBatchWhileItRunsDropsTheRun) {
  const QString a = writeFile(QStringLiteral("a.txt"), "Mail jane.doe@example.com");
  ws().addBatchFiles({a, a});
  ws().clearBatch();
  settle();
  EXPECT_EQ(toast(), u"Batch cleared");
  EXPECT_TRUE(ws().batch().files().empty());
  EXPECT_FALSE(ws().batch().activity());
}

TEST_F(SideTest, ClearLocalDataKeepsLanguageAndProfileAndLeavesDefaultsInStorage) {
  // The store is filled before open() because the workspace reads it when it starts.
  ASSERT_TRUE(store_.set(kSettingsKey, R"({"saveHistory":true,"theme":"dark"})"));
  ASSERT_TRUE(store_.set(kLastSessionKey, "envelope"));
  open();
  EXPECT_TRUE(ws().privacy().savedSessionAvailable());
  ws().setLanguage(Language::Zh);
  ws().setProfile(Profile::General);
  ws().setActiveTab(Tab::Privacy);
  ws().setDraft(draft(u"Acme", u"Acme"));
  ws().saveDraftRule();
  ws().changePassphrase(u"secret");
  ws().changeSetting(SettingField::LocalOnlyMode, false);
  typeAndScan(std::u16string(kEmailText));
  ws().cleanAndCopy();
  // Lets the clean, and the save it may start with a passphrase set, finish before the clear, so
  // nothing is written afterwards.
  settle();

  ws().clearLocalData();
  EXPECT_EQ(toast(), u"Local settings, rules, and saved mappings cleared");
  EXPECT_EQ(ws().window().language(), Language::Zh);
  EXPECT_EQ(ws().scan().profile(), Profile::General);
  EXPECT_EQ(ws().window().activeTab(), Tab::Privacy);
  EXPECT_TRUE(ws().scan().sourceText().empty());
  EXPECT_TRUE(ws().privacy().passphrase().empty());
  EXPECT_TRUE(ws().cleaning().mappings().empty());
  EXPECT_TRUE(ws().rules().list().empty());
  EXPECT_EQ(ws().privacy().settings(), Settings{});
  EXPECT_EQ(ws().scan().scanState(), ScanState::Idle);
  EXPECT_FALSE(ws().privacy().savedSessionAvailable());
  // The defaults are written out instead of the key being removed, and the unknown "theme" entry
  // is gone. Rules become an empty array, while the saved session loses its key altogether.
  EXPECT_EQ(store_.get(kSettingsKey),
            R"({"readablePlaceholders":true,"saveHistory":false,"autoClearMapping":true,)"
            R"("localOnlyMode":true})");
  EXPECT_EQ(store_.get(kCustomRulesKey), "[]");
  EXPECT_FALSE(store_.get(kLastSessionKey));
  EXPECT_EQ(store_.get(kLanguageKey), "zh");
}

}  // namespace
}  // namespace qq::test
