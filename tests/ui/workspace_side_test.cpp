#include <set>

#include "engine/custom_rules.h"
#include "storage/rule_store.h"
#include "storage/settings_store.h"
#include "ui/batch_summary.h"
#include "ui/rule_tester.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

using SideTest = WorkspaceTest;

CustomRule draft(std::u16string name, std::u16string pattern, RuleMode mode = RuleMode::Keyword) {
  CustomRule rule = newRule();
  rule.name = std::move(name);
  rule.pattern = std::move(pattern);
  rule.mode = mode;
  return rule;
}

TEST_F(SideTest, RulesAreAddedEditedInPlaceAndRemoved) {
  ws().setDraft(draft(u" ", u"Acme"));
  ws().saveDraftRule();
  EXPECT_EQ(toast(), u"Name and pattern required");
  ws().setDraft(draft(u"Nested", u"(a+)+", RuleMode::Regex));
  ws().saveDraftRule();
  EXPECT_EQ(toast(), u"Fix regex pattern");
  EXPECT_TRUE(state().rules.empty());
  EXPECT_EQ(testDraftRule(state().draft, kRuleTesterSample, u"Draft rule").message,
            u"Nested quantifiers are not allowed");

  for (const auto& name : {u"First", u"Second", u"Third"}) {
    ws().setDraft(draft(name, name));
    ws().saveDraftRule();
    EXPECT_EQ(toast(), u"Rule added");
  }
  ASSERT_EQ(state().rules.size(), 3u);
  EXPECT_EQ(state().rules[0].id.substr(0, 5), u"rule-");
  const std::u16string secondId = state().rules[1].id;

  ws().setActiveTab(Tab::Review);
  ws().editRule(secondId);
  EXPECT_EQ(state().activeTab, Tab::Rules);
  CustomRule edited = state().draft;
  edited.pattern = u"Northwind";
  ws().setDraft(edited);
  EXPECT_EQ(state().rules[1].pattern, u"Second");
  ws().saveDraftRule();
  EXPECT_EQ(toast(), u"Rule updated");
  EXPECT_EQ(state().rules[1].id, secondId);
  EXPECT_EQ(state().rules[1].pattern, u"Northwind");
  EXPECT_FALSE(state().editingRuleId);
  EXPECT_TRUE(state().draft.name.empty());

  ws().toggleRule(secondId);
  EXPECT_FALSE(state().rules[1].enabled);
  ws().editRule(secondId);
  ws().removeRule(secondId);
  EXPECT_EQ(state().rules.size(), 2u);
  EXPECT_FALSE(state().editingRuleId);
  EXPECT_TRUE(state().draft.pattern.empty());
  EXPECT_EQ(loadCustomRules(store_), state().rules);
}

TEST_F(SideTest, TheRuleTesterCountsOnlyWhatAGeneralScanKeeps) {
  EXPECT_EQ(
      testDraftRule(draft(u"", u"northwind|aurora", RuleMode::Regex), kRuleTesterSample, u"Draft")
          .values,
      (std::vector<std::u16string>{u"Northwind", u"Aurora"}));
  // A card number is high risk, so the built-in detection beats the draft's hit inside it.
  EXPECT_EQ(testDraftRule(draft(u"Card", u"4111"), u"card 4111 1111 1111 1111, ref 4111", u"Draft")
                .values,
            std::vector<std::u16string>{u"4111"});
  EXPECT_TRUE(testDraftRule(draft(u"", u" "), kRuleTesterSample, u"Draft").values.empty());
}

TEST_F(SideTest, RulesImportIsAllOrNothingAndEachCopyGetsAFreshId) {
  platform_.exportFolder = folder_.path();
  ws().exportRulesFile();
  EXPECT_EQ(toast(), u"No rules to export");

  const QString bad = writeFile(
      QStringLiteral("bad.json"),
      R"({"version":1,"rules":[{"name":"A","pattern":"a","mode":"keyword","type":"CUSTOM"},)"
      R"({"name":"B","pattern":"b","mode":"Regex","type":"CUSTOM"},)"
      R"({"name":"C","pattern":"c","mode":"keyword","type":"CUSTOM"}]})");
  ws().importRulesFile(bad);
  settle();
  EXPECT_EQ(toast(), u"Rule 2 is missing required fields");
  EXPECT_TRUE(state().rules.empty());
  ws().importRulesFile(folder_.filePath(QStringLiteral("missing.json")));
  settle();
  EXPECT_EQ(toast(), u"Import failed");

  const QString good = writeFile(
      QStringLiteral("good.json"),
      "\xEF\xBB\xBF"
      R"([{"id":"fixed","name":"Acme","pattern":"Acme","mode":"keyword","type":"COMPANY"},)"
      R"({"id":"fixed","name":"Code","pattern":"P-\\d+","mode":"regex","type":"CUSTOM"}])");
  for (int round = 0; round < 2; ++round) {
    ws().importRulesFile(good);
    settle();
    EXPECT_EQ(toast(), u"2 rules imported");
  }
  EXPECT_EQ(state().activeTab, Tab::Rules);
  ASSERT_EQ(state().rules.size(), 4u);
  std::set<std::u16string> ids;
  for (const CustomRule& rule : state().rules) ids.insert(rule.id);
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_FALSE(ids.contains(u"fixed"));
  EXPECT_EQ(state().rules[2].name, u"Acme");

  ws().exportRulesFile();
  EXPECT_EQ(toast(), u"Export ready");
  const QString exportedPath = folder_.filePath(QStringLiteral("quietquill-rules.json"));
  ws().setLanguage(Language::Zh);
  ws().importRulesFile(exportedPath);
  settle();
  EXPECT_EQ(toast(), u"已导入 4 条规则");
  EXPECT_EQ(state().rules.size(), 8u);
}

TEST_F(SideTest, BatchFilesLoadProcessAndOpen) {
  ws().processBatch();
  EXPECT_EQ(toast(), u"No files loaded");
  const QString a = writeFile(QStringLiteral("a.txt"), "Mail jane.doe@example.com");
  const QString b = writeFile(QStringLiteral("b.md"), "# Notes\nno secrets here");
  const QString exe = writeFile(QStringLiteral("tool.exe"), "MZ");
  const QString broken = writeFile(QStringLiteral("broken.pdf"), "not a pdf");

  ws().addBatchFiles({exe});
  EXPECT_EQ(toast(), u"Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX");
  ws().addBatchFiles({broken});
  settle();
  EXPECT_EQ(toast(), u"Could not extract text from this file");
  EXPECT_TRUE(state().batchFiles.empty());

  ws().addBatchFiles({a, exe, b});
  EXPECT_TRUE(state().batchActivity);
  settle();
  EXPECT_EQ(toast(), u"2 files loaded, 1 failed");
  EXPECT_FALSE(state().batchActivity);
  EXPECT_EQ(state().activeTab, Tab::Files);
  ASSERT_EQ(state().batchFiles.size(), 2u);
  EXPECT_EQ(state().batchFiles[0].name, u"a.txt");
  EXPECT_EQ(state().batchFiles[0].size, 25u);
  EXPECT_EQ(state().batchFiles[1].sourceKind, u"text");

  ws().processBatch();
  EXPECT_EQ(state().batchActivity->kind, BatchActivity::Kind::Processing);
  settle();
  EXPECT_EQ(toast(), u"2 files processed");
  ASSERT_EQ(state().batchResults.size(), 2u);
  EXPECT_EQ(batchResultOf(state(), state().batchFiles[0].id), &state().batchResults[0]);
  EXPECT_EQ(batchTotals(state()), (BatchTotals{2, 1, 0}));

  // Adding files sends every file back to the queue.
  ws().addBatchFiles({a});
  settle();
  EXPECT_EQ(toast(), u"1 files loaded");
  for (const BatchFile& file : state().batchFiles)
    EXPECT_EQ(batchResultOf(state(), file.id), nullptr);
  EXPECT_EQ(batchTotals(state()), (BatchTotals{3, 0, 0}));
  ws().processBatch();
  settle();
  EXPECT_EQ(state().batchResults.size(), 3u);

  typeAndScan(u"Project X");
  ws().setSelection({0, 7});
  ws().markSelection();
  ws().setLanguage(Language::Zh);
  ws().openBatchResult(state().batchResults[0].id);
  EXPECT_EQ(toast(), u"已加载 a.txt");
  EXPECT_EQ(state().sourceText, u"Mail [EMAIL_1]");
  EXPECT_EQ(state().cleanedText, u"Mail [EMAIL_1]");
  EXPECT_EQ(state().mappings, state().batchResults[0].mappings);
  EXPECT_EQ(state().activeTab, Tab::Mapping);
  EXPECT_TRUE(state().manualMarks.empty());
  ws().editAiReply(u"Done for [EMAIL_1]");
  ws().restoreReply();
  EXPECT_EQ(state().restoredText, u"Done for jane.doe@example.com");

  ws().clearBatch();
  EXPECT_EQ(toast(), u"Batch cleared");
  EXPECT_TRUE(state().batchFiles.empty());
}

TEST_F(SideTest, ClearingTheBatchWhileItRunsDropsTheRun) {
  const QString a = writeFile(QStringLiteral("a.txt"), "Mail jane.doe@example.com");
  ws().addBatchFiles({a, a});
  ws().clearBatch();
  settle();
  EXPECT_EQ(toast(), u"Batch cleared");
  EXPECT_TRUE(state().batchFiles.empty());
  EXPECT_FALSE(state().batchActivity);
}

TEST_F(SideTest, ClearLocalDataKeepsLanguageAndProfileAndLeavesDefaultsInStorage) {
  ASSERT_TRUE(store_.set(kSettingsKey, R"({"saveHistory":true,"theme":"dark"})"));
  ASSERT_TRUE(store_.set(kLastSessionKey, "envelope"));
  open();
  EXPECT_TRUE(state().savedSessionAvailable);
  ws().setLanguage(Language::Zh);
  ws().setProfile(Profile::General);
  ws().setActiveTab(Tab::Privacy);
  ws().setDraft(draft(u"Acme", u"Acme"));
  ws().saveDraftRule();
  ws().changePassphrase(u"secret");
  ws().changeSetting(SettingField::LocalOnlyMode, false);
  typeAndScan(std::u16string(kEmailText));
  ws().cleanAndCopy();
  settle();

  ws().clearLocalData();
  EXPECT_EQ(toast(), u"Local settings, rules, and saved mappings cleared");
  EXPECT_EQ(state().language, Language::Zh);
  EXPECT_EQ(state().profile, Profile::General);
  EXPECT_EQ(state().activeTab, Tab::Privacy);
  EXPECT_TRUE(state().sourceText.empty());
  EXPECT_TRUE(state().passphrase.empty());
  EXPECT_TRUE(state().mappings.empty());
  EXPECT_TRUE(state().rules.empty());
  EXPECT_EQ(state().settings, Settings{});
  EXPECT_EQ(state().scanState, ScanState::Idle);
  EXPECT_FALSE(state().savedSessionAvailable);
  EXPECT_EQ(store_.get(kSettingsKey),
            R"({"readablePlaceholders":true,"saveHistory":false,"autoClearMapping":true,)"
            R"("localOnlyMode":true})");
  EXPECT_EQ(store_.get(kCustomRulesKey), "[]");
  EXPECT_FALSE(store_.get(kLastSessionKey));
  EXPECT_EQ(store_.get(kLanguageKey), "zh");
}

}  // namespace
}  // namespace qq::test
