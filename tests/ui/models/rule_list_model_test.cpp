/*
 * Checks a list model of custom rules: the texts and states each row reports, and which changes
 * are announced in place rather than by a reset. The fixture keeps the rules and the language as
 * fields; a test edits them and calls feed() to hand both to the model again, while signal spies
 * count what the model emits.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "installed_translation.h"
#include "ui/models/rule_list_model.h"

namespace qq::test {
namespace {

CustomRule rule(std::u16string id, std::u16string name, RuleMode mode) {
  CustomRule r;
  r.id = std::move(id);
  r.name = std::move(name);
  r.pattern = u"Aurora";
  r.mode = mode;
  r.type = u"WECHAT_WORK_ID";
  return r;
}

class RuleListModelTest : public ::testing::Test {
 protected:
  void feed() { model_.setRules(rules_, language_); }

  Language language_ = Language::En;
  RuleListModel model_;
  // Declared after model_, so it is built on a live model and destroyed before it. In Fatal mode
  // the first breach of the item model contract ends the run.
  QAbstractItemModelTester tester_{&model_, QAbstractItemModelTester::FailureReportingMode::Fatal};
  std::vector<CustomRule> rules_{rule(u"r1", u"Email", RuleMode::Keyword),
                                 rule(u"r2", u"Project", RuleMode::Regex)};
};

TEST_F(RuleListModelTest, RowsShowTheRuleAsTypedAndItsActionsByName) {
  feed();
  ASSERT_EQ(model_.rowCount(), 2);
  const QModelIndex project = model_.index(1);
  EXPECT_EQ(project.data(), QStringLiteral("Project"));
  EXPECT_EQ(project.data(RuleListModel::PatternRole), QStringLiteral("Aurora"));
  // The type WECHAT_WORK_ID is turned into words and joined to the name of the mode.
  EXPECT_EQ(project.data(RuleListModel::MetaRole), QStringLiteral("Regex · Wechat Work Id"));
  EXPECT_EQ(project.data(RuleListModel::EditNameRole), QStringLiteral("Edit Project"));
  EXPECT_EQ(project.data(RuleListModel::RemoveNameRole), QStringLiteral("Remove Project"));
  EXPECT_EQ(project.data(Qt::CheckStateRole), Qt::Checked);
  EXPECT_TRUE(model_.flags(project).testFlag(Qt::ItemIsUserCheckable));
}

TEST_F(RuleListModelTest, SwitchesAndLanguageChangeInPlaceAndOtherRulesReset) {
  feed();
  QSignalSpy resets(&model_, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model_, &QAbstractItemModel::dataChanged);

  rules_[0].enabled = false;
  feed();
  // feed() hands over both rules again, yet only the one that differs may be announced.
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0][0].toModelIndex(), model_.index(0));
  EXPECT_EQ(model_.index(0).data(Qt::CheckStateRole), Qt::Unchecked);

  language_ = Language::Zh;
  const InstalledChinese chinese;
  feed();
  // The count still includes the signal from the switch, so the language change adds exactly one,
  // though the texts of both rows change.
  EXPECT_EQ(changes.size(), 2);
  // A rule's name stays as typed even when it reads like an interface text.
  EXPECT_EQ(model_.index(0).data(), QStringLiteral("Email"));
  EXPECT_EQ(model_.index(0).data(RuleListModel::EditNameRole), QStringLiteral("编辑 Email"));
  EXPECT_EQ(model_.index(0).data(RuleListModel::RemoveNameRole), QStringLiteral("删除 Email"));
  EXPECT_EQ(model_.index(1).data(RuleListModel::MetaRole), QStringLiteral("正则表达式 · 企业微信"));
  EXPECT_TRUE(resets.isEmpty());

  // First the same two rules in swapped order, then none. Both lists are built before the loop
  // starts, so assigning rules_ inside it does not disturb them.
  for (auto next : {std::vector<CustomRule>{rules_[1], rules_[0]}, std::vector<CustomRule>{}}) {
    resets.clear();
    rules_ = next;
    feed();
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model_.rowCount(), static_cast<int>(next.size()));
  }
}

}  // namespace
}  // namespace qq::test
