/*
 * Types into the rule form, clicks and presses keys on the rule list, and checks the outcome both
 * in the panel and in the workspace's rules. A test either fills the form as a user would or saves
 * a rule through the workspace before opening the panel. List rows are painted by a delegate
 * rather than built from widgets, so their texts are read from the model's roles and their parts
 * are clicked by position. Changes made in one place have to show in the other, in the current
 * language, and that is what most checks compare.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>

#include "engine/utf.h"
#include "storage/rules_backup.h"
#include "ui/models/rule_list_model.h"
#include "ui/rule_tester.h"
#include "ui/shared_text.h"
#include "ui/views/rules_delegate.h"
#include "ui/views/rules_panel.h"
#include "ui/views/view_text.h"
#include "views/side_panel_fixture.h"

namespace qq::test {
namespace {

class RulesPanelTest : public SidePanelTest {
 protected:
  RulesPanel& open() { return openPanel<RulesPanel>(); }
  // Deletes the old text with keys and types the new one, so the tester sees the same edits as
  // from a user. Without the select-all the new text would be added to the sample sentence.
  void typeTesterText(const QString& text) {
    auto* input = find<QPlainTextEdit>("ruleTestInput");
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Delete);
    QTest::keyClicks(input, text);
  }
  QTreeView* list() const { return find<QTreeView>("ruleList"); }
  QModelIndex row(int at) const { return list()->model()->index(at, 0); }
  // What the rule list shows: each row's name, pattern and mode · type.
  QStringList listTexts() const {
    QStringList texts;
    // A hidden list counts as showing nothing, whatever rows its model still has.
    if (!isShown(list())) return texts;
    for (int at = 0; at < list()->model()->rowCount(); ++at) {
      // A row inside a collapsed or hidden part has no valid rectangle, so this ties the model's
      // texts to rows the view has laid out.
      EXPECT_TRUE(list()->visualRect(row(at)).isValid());
      texts << row(at).data().toString() << row(at).data(RuleListModel::PatternRole).toString()
            << row(at).data(RuleListModel::MetaRole).toString();
    }
    return texts;
  }
  bool listShows(const QString& text) const { return listTexts().contains(text); }
  // Clicks the part of the first row whose `role` reads `name` ("Edit Acme").
  void clickRowPart(int role, const QString& name, QRect (*part)(const QSize&)) {
    // The part function gives a rectangle relative to a row of the given size. Adding the row's
    // top left corner turns its centre into a point of the viewport, where the view expects its
    // mouse events. The click happens at most once, on the first row that fits; with no such row
    // the test fails with the name it looked for.
    for (int at = 0; at < list()->model()->rowCount(); ++at) {
      if (row(at).data(role).toString() != name) continue;
      const QRect rect = list()->visualRect(row(at));
      QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                        rect.topLeft() + part(rect.size()).center());
      return;
    }
    ADD_FAILURE() << "no row for " << name.toStdString();
  }
  // Reads the hit labels that are visible at the moment, so a hidden label left from a longer list
  // of hits is not counted.
  QStringList chips() const {
    QStringList texts;
    for (const QLabel* chip : find<QWidget>("ruleTestMatches")->findChildren<QLabel*>()) {
      if (isShown(chip)) texts << chip->text();
    }
    return texts;
  }
};

// One pattern tried in the tester, with the message, its style class and the hit labels it should
// lead to. `head` holds either the count or the error text; `headClass` decides which of the two
// labels it is expected in.
struct TesterCase {
  const char* what;
  bool regex;
  QString pattern;
  QString sample;  // empty: the tester's own first sentence
  QString head;
  QString headClass;
  QStringList chips;
};

TEST_F(RulesPanelTest, TesterShowsTheCountOrTheReasonAndAtMostFiveHits) {
  // In the first case all seven hits are counted but the labels stop at ab5. The second finds
  // "Project Aurora" with a lower-case keyword, so keywords ignore case. The third is refused
  // before it is run and leaves no hits.
  const TesterCase cases[] = {
      {"seven hits",
       true,
       QStringLiteral("ab\\d"),
       QStringLiteral("ab1 ab2 ab3 ab4 ab5 ab6 ab7"),
       QStringLiteral("7 matches"),
       QStringLiteral("test-count"),
       {"ab1", "ab2", "ab3", "ab4", "ab5"}},
      {"keyword on the first sentence",
       false,
       QStringLiteral("project aurora"),
       {},
       QStringLiteral("1 match"),
       QStringLiteral("test-count"),
       {"Project Aurora"}},
      {"nested quantifiers",
       true,
       QStringLiteral("(a+)+"),
       {},
       QStringLiteral("Nested quantifiers are not allowed"),
       QStringLiteral("test-error"),
       {}},
  };
  for (const TesterCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new panel, which also puts the tester's first sentence back for the cases
    // without a sample.
    open();
    // The mode starts at Keyword, so one step down reaches Regex; the draft's mode is checked
    // below.
    if (c.regex) QTest::keyClick(find<QComboBox>("ruleMode"), Qt::Key_Down);
    QTest::keyClicks(find<QLineEdit>("rulePattern"), c.pattern);
    EXPECT_EQ(ws().rules().draft().mode, c.regex ? RuleMode::Regex : RuleMode::Keyword);
    if (!c.sample.isEmpty()) typeTesterText(c.sample);
    // A count sits in the head; an error is shown whole, wrapped below it.
    const bool error = c.headClass == QStringLiteral("test-error");
    const auto* status = find<QLabel>("ruleTestStatus");
    const auto* errorLine = find<QLabel>("ruleTestError");
    // The count label and the error label take turns: the one not in use has to be empty, so that
    // an old message never stays beside a new one.
    EXPECT_EQ(status->text(), error ? QString() : c.head);
    EXPECT_EQ(errorLine->isVisibleTo(panel_.get()), error);
    EXPECT_EQ(errorLine->text(), error ? c.head : QString());
    EXPECT_TRUE(errorLine->wordWrap());
    EXPECT_TRUE(classesOf(error ? errorLine : status).contains(c.headClass));
    // A long error must not widen the head, which shares a panel of 360 pixels.
    EXPECT_LE(status->width(), 180);
    EXPECT_EQ(chips(), c.chips);
    // The draft lives in the workspace and outlasts the panel. The next case presses no mode key
    // if it wants Keyword, so this case's Regex must be gone by then.
    ws().cancelRuleEdit();
  }
}

TEST_F(RulesPanelTest, TesterTextStartsOverWhenThePanelIsOpenedAgain) {
  open();
  typeTesterText(QStringLiteral("something else"));
  open();
  EXPECT_EQ(find<QPlainTextEdit>("ruleTestInput")->toPlainText(), qs(kRuleTesterSample));
}

TEST_F(RulesPanelTest, AddToggleEditCancelAndRemoveThroughTheForm) {
  open();
  auto* name = find<QLineEdit>("ruleName");
  auto* save = find<QPushButton>("addRuleButton");
  auto* cancel = find<QPushButton>("cancelEditButton");
  // Typing elsewhere refreshes the form; the name keeps its cursor where the user left it.
  QTest::keyClicks(name, QStringLiteral("cme"));
  // With the cursor at the start, the "A" typed later makes "cme" into "Acme". If the refresh
  // caused by the pattern field set the name's text again, the cursor would jump to the end and
  // the result would be "cmeA".
  QTest::keyClick(name, Qt::Key_Home);
  QTest::keyClicks(find<QLineEdit>("rulePattern"), QStringLiteral("Acme Robotics"));
  QTest::keyClicks(name, QStringLiteral("A"));
  EXPECT_EQ(ws().rules().draft().name, u"Acme");
  // Typing changes the draft alone; the list stays empty until the rule is saved.
  EXPECT_TRUE(shows(QStringLiteral("No custom rules")));
  click(save);

  ASSERT_EQ(ws().rules().list().size(), 1u);
  EXPECT_EQ(name->text(), QString());
  EXPECT_FALSE(shows(QStringLiteral("No custom rules")));
  EXPECT_EQ(listTexts(), QStringList({"Acme", "Acme Robotics", "Keyword · Custom"}));
  EXPECT_EQ(row(0).data(Qt::AccessibleTextRole), QStringLiteral("Acme"));

  // The row is found by its name, but the click lands on its switch, which turns the rule off
  // without opening it for editing.
  clickRowPart(Qt::DisplayRole, QStringLiteral("Acme"), &RulesDelegate::switchRect);
  EXPECT_FALSE(ws().rules().list()[0].enabled);
  EXPECT_EQ(row(0).data(Qt::CheckStateRole), Qt::Unchecked);

  EXPECT_FALSE(isShown(cancel));
  // Editing puts the rule into the same form that adds one, so the button's label and the cancel
  // button are what tell the two modes apart.
  clickRowPart(RuleListModel::EditNameRole, QStringLiteral("Edit Acme"), &RulesDelegate::editRect);
  EXPECT_EQ(save->text(), QStringLiteral("Update Rule"));
  EXPECT_TRUE(isShown(cancel));
  EXPECT_EQ(name->text(), QStringLiteral("Acme"));
  // Cancelling empties the form but keeps the rule: the remove click below still finds its row.
  click(cancel);
  EXPECT_EQ(save->text(), QStringLiteral("Add Custom Rule"));
  EXPECT_FALSE(isShown(cancel));
  EXPECT_EQ(name->text(), QString());

  clickRowPart(RuleListModel::RemoveNameRole, QStringLiteral("Remove Acme"),
               &RulesDelegate::removeRect);
  EXPECT_TRUE(ws().rules().list().empty());
  EXPECT_TRUE(shows(QStringLiteral("No custom rules")));
}

TEST_F(RulesPanelTest, RuleThatStoppedEarlySaysSoOnItsRowAndInTheReview) {
  CustomRule rule;
  rule.name = u"Runaway";
  // The first "x" matches at once. At the run of 40 letters the group can split them into ones and
  // twos in over a hundred million ways, and each fails at the "!". The pattern has no quantifier
  // inside another, so it is not refused like "(a+)+" and has to be stopped while it runs.
  rule.pattern = u"x|(a|aa)+$";
  rule.mode = RuleMode::Regex;
  ws().setDraft(rule);
  ws().saveDraftRule();
  open();
  typeAndScan(u"x " + std::u16string(40, u'a') + u"!x");
  settle();
  // The text holds two "x", but the rule stops before it reaches the last one, so one entity is
  // found.
  EXPECT_EQ(ws().scan().entities().size(), 1u);
  EXPECT_EQ(listTexts(), QStringList({"Runaway", "x|(a|aa)+$", "Stopped early · Regex · Custom"}));
  EXPECT_TRUE(row(0).data(RuleListModel::StoppedEarlyRole).toBool());
  EXPECT_TRUE(row(0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("later matches")));
  const auto& checks = ws().cleaning().readiness().checks;
  // The assertion guards the index used in the next lines.
  ASSERT_GT(checks.size(), 2u);
  EXPECT_EQ(checks[2].id, u"rules");
  EXPECT_EQ(checks[2].detail, u"1 custom rule stopped early; later matches may be missing.");

  ws().setLanguage(Language::Zh);
  // The check's detail is kept in English; sharedText() looks it up in the current language and
  // carries the count over.
  EXPECT_EQ(sharedText(checks[2].detail),
            QStringLiteral("1 条自定义规则提前停止，后面的匹配可能缺失。"));

  // A text the rule gets through clears the notice, a quick clean's scan included.
  typeAndScan(u"x and x");
  settle();
  EXPECT_FALSE(row(0).data(RuleListModel::StoppedEarlyRole).toBool());
  // Six is also the number of checks the review panel shows when there are no custom rules.
  EXPECT_EQ(ws().cleaning().readiness().checks.size(), 6u);
  // The same runaway text now arrives through the clipboard, so the notice has to come back from a
  // quick clean's scan and go away with the next one.
  platform_.clipboard = u"x " + std::u16string(40, u'a') + u"!x";
  ws().quickCleanClipboard(QuickCleanSource::Menu);
  settle();
  EXPECT_TRUE(row(0).data(RuleListModel::StoppedEarlyRole).toBool());
  platform_.clipboard = u"x and x";
  ws().quickCleanClipboard(QuickCleanSource::Menu);
  settle();
  EXPECT_FALSE(row(0).data(RuleListModel::StoppedEarlyRole).toBool());
  EXPECT_EQ(ws().cleaning().readiness().checks.size(), 6u);
}

TEST_F(RulesPanelTest, ChoosingTheSameBackupTwiceImportsItTwice) {
  CustomRule rule;
  rule.id = u"rule-1";
  rule.name = u"Project";
  rule.pattern = u"Aurora";
  const QString path =
      writeFile(QStringLiteral("rules.json"),
                QByteArray::fromStdString(utf16ToUtf8(serializeRulesBackup({rule}))));
  chooser_.answer = {path};
  open();
  auto* exportButton = find<QPushButton>("exportRulesButton");
  // With no rules there is nothing to export; the import below enables the button.
  EXPECT_FALSE(exportButton->isEnabled());

  // The second round picks the same path with the same rule id. It has to add a second rule, not
  // be skipped as a repeat or merged into the first.
  for (int i = 0; i < 2; ++i) {
    click(find<QPushButton>("importRulesButton"));
    settle();
  }
  EXPECT_EQ(ws().rules().list().size(), 2u);
  EXPECT_EQ(listTexts().count(QStringLiteral("Project")), 2);
  EXPECT_TRUE(exportButton->isEnabled());
  // Two equal entries: one dialog per click, each for a rules backup and a single file.
  const std::vector<std::pair<FileChooser::Kind, bool>> asked(
      2, {FileChooser::Kind::RulesBackup, false});
  EXPECT_EQ(chooser_.asked, asked);
}

TEST_F(RulesPanelTest, ChineseLooksUpLabelsButShowsRuleNamesAsTyped) {
  CustomRule rule;
  // "Email" is also a label the app translates, so a list that looked up rule names would show it
  // in Chinese. The rule's type has to be translated while its name is not.
  rule.name = u"Email";
  rule.pattern = u"Aurora";
  rule.type = u"WECHAT_WORK_ID";
  ws().setDraft(rule);
  ws().saveDraftRule();
  open();
  ws().setLanguage(Language::Zh);
  EXPECT_EQ(find<QLineEdit>("ruleName")->placeholderText(), QStringLiteral("客户名称"));
  EXPECT_EQ(find<QComboBox>("ruleType")->itemText(11), QStringLiteral("企业微信"));
  EXPECT_TRUE(listShows(QStringLiteral("Email")));
  EXPECT_TRUE(listShows(QStringLiteral("关键词 · 企业微信")));
  // Saving emptied the draft, so the tester has no pattern and counts zero.
  EXPECT_EQ(find<QLabel>("ruleTestStatus")->text(), QStringLiteral("0 个匹配"));
  // The action's name is a translated phrase around the name as typed.
  EXPECT_EQ(row(0).data(RuleListModel::EditNameRole), QStringLiteral("编辑 Email"));
}

TEST_F(RulesPanelTest, KeysOnTheCurrentRuleSwitchEditAndRemoveIt) {
  CustomRule rule;
  rule.name = u"Project";
  rule.pattern = u"Aurora";
  ws().setDraft(rule);
  ws().saveDraftRule();
  open();
  list()->setFocus();
  // The keys act on the current row, so one has to be set before they are pressed.
  list()->setCurrentIndex(row(0));

  QTest::keyClick(list(), Qt::Key_Space);
  EXPECT_FALSE(ws().rules().list()[0].enabled);
  QTest::keyClick(list(), Qt::Key_Return);
  EXPECT_EQ(ws().rules().editingRuleId(), ws().rules().list()[0].id);
  // Leaves the edit begun by Return, so that Delete is tried on a rule that is not open in the
  // form.
  ws().cancelRuleEdit();
  QTest::keyClick(list(), Qt::Key_Delete);
  EXPECT_TRUE(ws().rules().list().empty());
  EXPECT_TRUE(shows(QStringLiteral("No custom rules")));
}

}  // namespace
}  // namespace qq::test
