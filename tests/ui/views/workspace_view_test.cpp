/*
 * Runs the whole window's content over a test workspace and checks it from the user's side: keys,
 * clicks, drops and dialogs go in, and widgets, clipboard and workspace state are compared
 * afterwards. The fixture builds a new view for each test and offers helpers that find widgets by
 * object name. Scans, cleans and restores finish later, so tests wait with settle() or for a
 * condition before they read results; a check without such a wait asks for an immediate change.
 * The built-in sample gives 19 findings, a number that many tests rely on.
 */
#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include "ts_file.h"
#include "ui/models/detections_model.h"
#include "ui/sample_text.h"
#include "ui/views/controls.h"
#include "ui/views/detections_delegate.h"
#include "ui/views/pill.h"
#include "ui/views/side_pane.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/views/workspace_view.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

// Answers each file dialog with an empty choice, as if it had been cancelled, so that no real
// dialog can block a test.
class NoFiles final : public FileChooser {
 public:
  QStringList choose(QWidget*, Kind, bool) override { return {}; }
};

// The whole window's content over a workspace whose automatic scan runs after 30 ms.
class WorkspaceViewTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    // The scan's delay is short enough to wait for in a test. The other delay, an hour, does not
    // run out during one.
    open(Workspace::Options{std::chrono::milliseconds(30), std::chrono::hours(1)});
    view_ = std::make_unique<WorkspaceView>(ViewEnv{ws(), chooser_});
    view_->resize(1280, 820);
    view_->show();
    // Geometry, visibility and mouse positions can be relied on once the window is exposed, so no
    // test starts before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
  }

  // A missing widget is reported by name but still returned as null, so a caller that goes on to
  // use it will crash after the message.
  template <typename T = QWidget>
  T* child(const char* name) {
    T* found = view_->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Refuses to click a disabled button, because Qt would swallow the click silently. The assertion
  // leaves this helper alone; the test itself goes on.
  void click(const char* name) {
    auto* button = child<QAbstractButton>(name);
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  std::vector<QWidget*> visibleWithClass(const QString& cls) {
    std::vector<QWidget*> found;
    for (QWidget* widget : view_->findChildren<QWidget*>()) {
      // Visibility is asked relative to the view, so a widget counts when nothing between it and
      // the view is hidden.
      if (hasClass(widget, cls) && widget->isVisibleTo(view_.get())) found.push_back(widget);
    }
    return found;
  }
  // The entity rows of the detections list.
  std::vector<QModelIndex> entityRows() {
    std::vector<QModelIndex> rows;
    const QAbstractItemModel* model = child<QTreeView>("entity-groups")->model();
    for (int g = 0; g < model->rowCount(); ++g) {
      const QModelIndex group = model->index(g, 0);
      // Row 0 of each group is not an entity, so counting starts at 1. A group with 4 rows adds 3
      // to the result.
      for (int r = 1; r < model->rowCount(group); ++r) rows.push_back(model->index(r, 0, group));
    }
    return rows;
  }
  // Sample, then the automatic scan.
  void loadSampleAndScan() {
    click("sampleButton");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ws().scan().scanState() == ScanState::Current; }, 20000));
    // The scan's result being current is not the end of the work it sets off; this lets the rest
    // finish before a test reads the widgets.
    settle();
  }
  // Highlighted spans of the marked source.
  int highlights() {
    int count = 0;
    const QTextDocument* doc = child<QTextBrowser>("markedText")->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        // A highlight is written as an anchor, and each text fragment with an anchor format counts
        // once. Neighbouring characters of the same format share one fragment, so a value within
        // one line adds 1, however long it is.
        if (it.fragment().charFormat().isAnchor()) ++count;
      }
    }
    return count;
  }

  // The page settles its height over a few layout passes, more of them on a busy machine:
  // wait until the panes stop moving.
  void resizeAndSettle(int width) {
    view_->resize(width, 820);
    auto panes = [&] {
      std::vector<QRect> boxes;
      for (const char* name : {"topbar", "sourcePane", "resultPane", "sidePane"}) {
        boxes.push_back(child(name)->geometry());
      }
      // The page's own box is watched too, since its height can change while the panes stay where
      // they are.
      boxes.push_back(child("page")->geometry());
      return boxes;
    };
    auto last = panes();
    // Ends after three rounds in a row without a change, or after 80 rounds. At 25 ms each the
    // wait is at least 75 ms and gives up after about 2 seconds, leaving it to the caller's checks
    // to fail.
    for (int stable = 0, round = 0; stable < 3 && round < 80; ++round) {
      QTest::qWait(25);
      auto now = panes();
      // A single change sets the count back to zero, so a pause between two layout passes is not
      // taken for the end.
      stable = now == last ? stable + 1 : 0;
      last = std::move(now);
    }
  }

  // Declared before the view that is built over it, so the view is destroyed first.
  NoFiles chooser_;
  std::unique_ptr<WorkspaceView> view_;
};

TEST_F(WorkspaceViewTest, SampleScansIntoNineteenRowsAndSwitchesToDeveloper) {
  // The sample has to switch the profile to Developer, so the test first makes sure that it starts
  // from the other one.
  click("profileGeneral");
  ASSERT_EQ(ws().scan().profile(), Profile::General);
  loadSampleAndScan();
  EXPECT_TRUE(hasClass(child("profileDeveloper"), QStringLiteral("active")));
  EXPECT_FALSE(hasClass(child("profileGeneral"), QStringLiteral("active")));
  EXPECT_EQ(entityRows().size(), 19u);
  EXPECT_EQ(visibleWithClass(QStringLiteral("score-tile")).size(), 6u);
  EXPECT_EQ(highlights(), 19);
  EXPECT_EQ(child<QLabel>("sourceCounter")->text(), QStringLiteral("750 chars"));
  // Just the start of the status is compared; the text after the dot is left open.
  EXPECT_TRUE(child<QLabel>("scanStatus")->text().startsWith(QStringLiteral("19 enabled · ")));
  EXPECT_EQ(qs(ws().window().toast()), QStringLiteral("Sample loaded"));
}

TEST_F(WorkspaceViewTest, ThoroughSwitchTakesProseNamesOutOfTheCleanedPrompt) {
  loadSampleAndScan();
  // The named widget is a button with the drawn switch inside it. The click goes to the outer one,
  // and the inner one has to follow.
  auto* thorough = child<QAbstractButton>("thoroughSwitch");
  EXPECT_FALSE(thorough->findChild<Switch*>()->isChecked());
  EXPECT_FALSE(thorough->toolTip().isEmpty());
  QTest::mouseClick(thorough, Qt::LeftButton);
  EXPECT_TRUE(ws().privacy().settings().thoroughDetection);
  EXPECT_TRUE(thorough->findChild<Switch*>()->isChecked());
  // The switch starts a new scan of the same text.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ws().busy() && ws().scan().scanIsCurrent(); }, 20000));
  settle();
  // The ordinary scan finds 19, so more rows mean that the thorough scan added findings to them.
  EXPECT_GT(entityRows().size(), 19u);
  click("cleanAndCopyButton");
  settle();
  ASSERT_TRUE(platform_.clipboard.has_value());
  const QString copied = qs(*platform_.clipboard);
  for (const char* value : {"Jane Smith", "Acme Labs"})
    EXPECT_FALSE(copied.contains(QLatin1String(value))) << value;
  // The ordinary scan also yields a [PERSON_1], so it is the absence of the two names above that
  // shows what the switch does.
  EXPECT_TRUE(copied.contains(QStringLiteral("[PERSON_1]")));
}

TEST_F(WorkspaceViewTest, SwitchingAnEntityOffRemovesItsHighlightAtOnce) {
  loadSampleAndScan();
  auto* list = child<QTreeView>("entity-groups");
  // The click changes the model while the row is still needed. A persistent index follows such
  // changes, while a plain one may no longer be valid afterwards.
  const QPersistentModelIndex row = entityRows().front();
  const QRect rect = list->visualRect(row);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    rect.topLeft() + DetectionsDelegate::switchRect(rect.size()).center());
  // There is no settle() before this check: the highlight has to go within the click itself. The
  // row stays in the list, switched off, so that it can be switched on again.
  EXPECT_EQ(highlights(), 18);
  EXPECT_EQ(row.data(Qt::CheckStateRole), Qt::Unchecked);
  EXPECT_EQ(entityRows().size(), 19u);
}

TEST_F(WorkspaceViewTest, CleanAndCopyPutsPlaceholdersOnTheClipboardAndUpdatesPillsAndReview) {
  loadSampleAndScan();
  // Taken as a copy before the clean, to be compared with the pill's text after it.
  const QString reviewBefore = child<Pill>("reviewPill")->text();
  click("cleanAndCopyButton");
  settle();
  ASSERT_TRUE(platform_.clipboard.has_value());
  const std::u16string& copied = *platform_.clipboard;
  EXPECT_EQ(copied, ws().cleaning().cleanedText());
  // Each search starts where the last placeholder was found, so the list checks the order as well
  // as the presence. Numbers count up per type in the order of the text: [API_KEY_2] comes after
  // [DATABASE_URL_1], which has a count of its own. The 19 names match the 19 mappings checked
  // below.
  std::size_t at = 0;
  for (std::u16string_view placeholder :
       {u"[EMAIL_1]", u"[PHONE_1]", u"[JWT_1]", u"[API_KEY_1]", u"[DATABASE_URL_1]", u"[API_KEY_2]",
        u"[IP_ADDRESS_1]", u"[HOST_1]", u"[URL_PARAM_1]", u"[URL_PARAM_2]", u"[PERSON_1]",
        u"[PHONE_2]", u"[CHINA_ID_1]", u"[ADDRESS_1]", u"[BANK_CARD_1]", u"[SOCIAL_CREDIT_CODE_1]",
        u"[WECHAT_1]", u"[QQ_1]", u"[WECHAT_WORK_1]"}) {
    const std::size_t found = copied.find(placeholder, at);
    ASSERT_NE(found, std::u16string::npos) << qs(placeholder).toStdString();
    at = found;
  }
  EXPECT_EQ(child<QPlainTextEdit>("cleanedEditor")->toPlainText(), qs(copied));
  EXPECT_EQ(child<Pill>("mappingPill")->text(), QStringLiteral("19 mappings"));
  EXPECT_NE(child<Pill>("reviewPill")->text(), reviewBefore);
  EXPECT_EQ(child<QAbstractButton>("copyCleanedButton")->accessibleName(),
            QStringLiteral("Copy cleaned prompt"));
}

TEST_F(WorkspaceViewTest, CleanAndCopyBeforeTheScanSaysBesideTheButtonThatNothingWasCopied) {
  // The automatic scan must not beat the click, so it waits for ever here.
  view_.reset();
  // The old view was built over the old workspace, so it is destroyed before open() replaces that
  // workspace, and a new view is made afterwards.
  open(kManualTimers);
  view_ = std::make_unique<WorkspaceView>(ViewEnv{ws(), chooser_});
  view_->resize(1280, 820);
  view_->show();
  auto* editor = child<QPlainTextEdit>("sourceEditor");
  editor->setFocus();
  QTest::keyClicks(editor, "Mail jane.doe@example.com");
  // The typed text has not been scanned yet, so this click must be refused: the address could
  // otherwise reach the clipboard in plain form. The count of clipboard writes, still zero, proves
  // it better than the clipboard's content would.
  click("cleanAndCopyButton");
  auto* notice = child<QLabel>("cleanRefusedNotice");
  EXPECT_TRUE(notice->isVisible());
  EXPECT_TRUE(notice->text().startsWith(QStringLiteral("Nothing was copied")));
  EXPECT_EQ(platform_.clipboardWrites, 0);
  settle();
  EXPECT_TRUE(notice->isVisible()) << "it outlasts the toast and the scan";
  // By now the scan has finished, so the same click goes through and takes the notice away at
  // once, before the clean itself is done.
  click("cleanAndCopyButton");
  EXPECT_FALSE(notice->isVisible());
  settle();
  EXPECT_EQ(*platform_.clipboard, u"Mail [EMAIL_1]");
}

TEST_F(WorkspaceViewTest, ClearingTheSourceIsUndoneWithCtrlZ) {
  loadSampleAndScan();
  // A copy, as the source it is read from is emptied by the next click.
  const std::u16string sample = ws().scan().sourceText();
  click("clearSourceButton");
  EXPECT_TRUE(ws().scan().sourceText().empty());
  auto* editor = child<QPlainTextEdit>("sourceEditor");
  editor->setFocus();
  // Setting a text edit's whole text anew drops its undo history, so the clear button has to make
  // its change as an edit that can be undone. The undo must also reach the workspace, which is
  // checked first.
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ws().scan().sourceText(), sample);
  EXPECT_EQ(editor->toPlainText(), qs(sample));
}

TEST_F(WorkspaceViewTest, AQuickCleanOverADraftIsUndoneWithCtrlZOrTheToastButton) {
  auto* editor = child<QPlainTextEdit>("sourceEditor");
  editor->setFocus();
  QTest::keyClicks(editor, QStringLiteral("my draft"));
  ASSERT_EQ(ws().scan().sourceText(), u"my draft");
  auto* action = child<QPushButton>("toastAction");
  // Replaces whatever the source holds with the clipboard's text. It is run three times: twice
  // over the draft, to undo it in each of the two ways, and once over an empty source.
  const auto quickClean = [&] {
    platform_.clipboard = std::u16string(kEmailAndKeyText);
    ws().quickCleanClipboard(QuickCleanSource::Shortcut);
    settle();
    ASSERT_EQ(ws().scan().sourceText(), kEmailAndKeyText);
    ASSERT_EQ(editor->toPlainText(), qs(kEmailAndKeyText));
  };

  quickClean();
  EXPECT_EQ(child<QLabel>("toast")->text(), QStringLiteral("Clipboard cleaned from shortcut"));
  EXPECT_TRUE(action->isVisible());
  EXPECT_EQ(action->text(), QStringLiteral("Restore previous text"));
  // The first way back is the editor's own undo, which has to bring back the draft in one step.
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ws().scan().sourceText(), u"my draft");
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("my draft"));

  // The draft is in place again, so the second way, the toast's button, starts from the same state
  // as the first.
  quickClean();
  QTest::mouseClick(action, Qt::LeftButton);
  EXPECT_EQ(ws().scan().sourceText(), u"my draft");
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("my draft"));
  EXPECT_EQ(child<QLabel>("toast")->text(), QStringLiteral("Previous text restored"));
  // The offer can be used once: after it has been taken, the toast shows a new message and no
  // button.
  EXPECT_FALSE(action->isVisible());

  // Over an empty source there is nothing to bring back.
  click("clearSourceButton");
  quickClean();
  EXPECT_FALSE(action->isVisible());
}

TEST_F(WorkspaceViewTest, RestoreBlockPutsOriginalsBack) {
  loadSampleAndScan();
  click("cleanAndCopyButton");
  settle();
  auto* reply = child<QPlainTextEdit>("replyEditor");
  reply->setFocus();
  QTest::keyClicks(reply, QStringLiteral("Write to [EMAIL_1] now"));
  click("restoreButton");
  settle();
  // The text around the placeholder has to stay as typed, and the placeholder itself has to be
  // gone. Which value took its place is checked in the next test.
  EXPECT_TRUE(child<QPlainTextEdit>("restoredOutput")->toPlainText().startsWith(u"Write to "));
  EXPECT_FALSE(child<QPlainTextEdit>("restoredOutput")->toPlainText().contains(u"[EMAIL_1]"));
}

// Copying part of the restored text by keys or menu goes the way of the Copy button: concealed
// and cleared after the user's delay, never as a plain clipboard write.
TEST_F(WorkspaceViewTest, CopyingFromTheRestoredTextIsConcealedLikeTheCopyButton) {
  typeAndScan(u"Mail jane.doe@example.com today");
  ws().cleanAndCopy();
  ws().editAiReply(u"Write to [EMAIL_1] now");
  click("restoreButton");
  settle();
  auto* restored = child<QPlainTextEdit>("restoredOutput");
  QTextCursor cursor = restored->textCursor();
  cursor.setPosition(9);
  cursor.setPosition(9 + 20, QTextCursor::KeepAnchor);
  restored->setTextCursor(cursor);
  // Emptied so that the sizes below count the copies made from here on: one after the keys, two
  // after the menu.
  platform_.sensitiveClearDelays.clear();
  restored->setFocus();
  QTest::keyClick(restored, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(platform_.clipboard, u"jane.doe@example.com");
  EXPECT_EQ(platform_.sensitiveClearDelays.size(), 1u);

  // The context menu's Copy takes the same road.
  platform_.clipboard = u"";
  // The result is checked directly after sendEvent(), so the menu has to run its own event loop
  // inside that call. The timer is set beforehand and fires within that loop; without it nothing
  // would close the menu and the test would hang.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The action is found by its object name, which does not depend on the label or the language.
    for (QAction* action : menu->actions())
      if (action->objectName() == QLatin1String("edit-copy")) action->trigger();
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          restored->viewport()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(restored->viewport(), &event);
  EXPECT_EQ(platform_.clipboard, u"jane.doe@example.com");
  EXPECT_EQ(platform_.sensitiveClearDelays.size(), 2u);
}

// Every visible text, tooltip, placeholder and accessible name of the view.
std::vector<QString> shownTexts(QWidget* root) {
  std::vector<QString> texts;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    // Widgets of tabs or states that are not shown are left out, so each tab has to be opened to
    // be checked.
    if (!widget->isVisibleTo(root)) continue;
    texts.push_back(widget->toolTip());
    texts.push_back(widget->accessibleName());
    if (auto* label = qobject_cast<QLabel*>(widget)) texts.push_back(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      // A single & in a button's text marks its shortcut key, so a visible one is written as two.
      // Turning "A && B" into "A & B" makes it comparable with a plain text.
      texts.push_back(button->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
      texts.push_back(edit->placeholderText());
    if (auto* line = qobject_cast<QLineEdit*>(widget)) texts.push_back(line->placeholderText());
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
      // Entries of a closed list are taken too, as they appear as soon as it is opened.
      for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i));
    }
  }
  return texts;
}

TEST_F(WorkspaceViewTest, ChineseLeavesNoTranslatableEnglishVisibleOnAnyTab) {
  loadSampleAndScan();
  click("cleanAndCopyButton");
  settle();
  ws().changeSetting(SettingField::SaveHistory, true);
  std::set<QString> untranslated;
  for (const TsMessage& message : readTs(QStringLiteral("quietquill_zh_CN.ts"))) {
    // Texts that are the same in both languages cannot be told from a missed one, so they are left
    // out. So are the counted forms, whose number is filled in before they are shown.
    if (!message.numerus && message.forms[0] != message.source)
      untranslated.insert(QString::fromStdString(message.source));
  }
  click("languageChinese");
  EXPECT_EQ(ws().window().documentLanguage(), u"zh-CN");
  EXPECT_EQ(child<QLabel>("toast")->text(), QStringLiteral("已切换到中文"));
  for (const char* tab :
       {"tab-detections", "tab-review", "tab-rules", "tab-files", "tab-mapping", "tab-privacy"}) {
    click(tab);
    // Lets updates queued by the tab change run before the texts are read.
    QCoreApplication::processEvents();
    for (const QString& text : shownTexts(view_.get())) {
      if (text.isEmpty()) continue;
      // Whole texts are compared, so a name or an example that merely contains an English word
      // does not fail the test.
      if (untranslated.contains(text))
        ADD_FAILURE() << tab << ": \"" << text.toStdString() << "\" left in English";
    }
  }
  EXPECT_EQ(child<QPlainTextEdit>("sourceEditor")->placeholderText(),
            QStringLiteral("粘贴邮件、日志、提示词、配置、简历、合同..."));
  // Going back has to work without a new scan, with the counts of the same sample still in place.
  click("languageEnglish");
  EXPECT_EQ(child<QLabel>("toast")->text(), QStringLiteral("Switched to English"));
  EXPECT_EQ(child<Pill>("riskPill")->text(), QStringLiteral("10 high risk"));
}

TEST_F(WorkspaceViewTest, WidthMovesTheSidePane) {
  struct Case {
    int width;
    WorkspaceView::Arrangement arrangement;
  };
  // Each limit is tried from both sides: 1181 and 1180 lie around the step from three columns to
  // two, and 821 and 820 around the step to one.
  for (const Case& c : {Case{1181, WorkspaceView::Arrangement::ThreeColumns},
                        Case{1180, WorkspaceView::Arrangement::SideBelow},
                        Case{821, WorkspaceView::Arrangement::SideBelow},
                        Case{820, WorkspaceView::Arrangement::OneColumn}}) {
    resizeAndSettle(c.width);
    EXPECT_EQ(view_->arrangement(), c.arrangement) << c.width;
    const QRect source = child("sourcePane")->geometry();
    const QRect result = child("resultPane")->geometry();
    const QRect side = child("sidePane")->geometry();
    switch (c.arrangement) {
      case WorkspaceView::Arrangement::ThreeColumns:
        // right() and bottom() name the last pixel inside a box, so "greater" holds even for panes
        // that touch, and fails once they overlap by a single pixel.
        EXPECT_GT(side.left(), result.right()) << c.width;
        EXPECT_EQ(side.width(), 360);
        break;
      case WorkspaceView::Arrangement::SideBelow:
        EXPECT_GT(result.left(), source.right()) << c.width;
        EXPECT_GT(side.top(), source.bottom()) << c.width;
        // The side pane has to span both columns. As right() is the last pixel inside, the width
        // is the difference plus one: from 10 to 109 it is 100.
        EXPECT_EQ(side.width(), result.right() - source.left() + 1) << c.width;
        break;
      case WorkspaceView::Arrangement::OneColumn:
        EXPECT_GT(result.top(), source.bottom());
        EXPECT_GT(side.top(), result.bottom());
        break;
    }
  }
}

// Rows of the top bar: the vertical spans of its areas and pills, overlapping ones merged.
int topBarRows(QWidget* topBar) {
  std::vector<std::pair<int, int>> spans;
  for (QWidget* area : topBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // The pills can wrap onto several rows within their area, so they are measured one by one; the
    // area as a whole would look like a single tall row.
    if (area->objectName() == QLatin1String("status-pills")) {
      for (QWidget* pill : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!pill->isVisible()) continue;
        // A pill's position is relative to its area. It is mapped to the top bar so that its span
        // can be compared with those of the other areas.
        const QRect box(pill->mapTo(topBar, QPoint(0, 0)), pill->size());
        spans.emplace_back(box.top(), box.bottom());
      }
    } else if (area->isVisible()) {
      spans.emplace_back(area->geometry().top(), area->geometry().bottom());
    }
  }
  // Merging in one pass works because the spans come in order of their tops.
  std::sort(spans.begin(), spans.end());
  int rows = 0;
  int bottom = -1;
  for (const auto& [top, end] : spans) {
    // A span that starts below all earlier ones opens a new row; the first one does so because
    // `bottom` starts at -1. With (8, 40), (12, 36) and (50, 80) the result is 2.
    if (top > bottom) ++rows;
    // The larger value is kept because a short span may lie within a tall one. After (0, 50) and
    // (5, 20), a span from 30 to 45 still belongs to the first row; with 20 as the bottom it would
    // count as another.
    bottom = std::max(bottom, end);
  }
  return rows;
}

TEST_F(WorkspaceViewTest, DownTo720PixelsTheTopBarTakesTwoRowsAndNoStrayScrollBarStays) {
  auto* scroll = view_->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  for (const Language language : {Language::En, Language::Zh}) {
    // Both languages are tried, as their texts need different widths for the same pills.
    ws().setLanguage(language);
    // The last step jumps from the narrowest width back to the first, which shows whether a scroll
    // bar needed on the way down is left behind.
    for (const int width : {1280, 1181, 1180, 960, 820, 720, 1280}) {
      resizeAndSettle(width);
      EXPECT_LE(topBarRows(child("topbar")), 2) << width;
      EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << width;
      if (width == 720) {
        EXPECT_EQ(view_->arrangement(), WorkspaceView::Arrangement::OneColumn);
      }
    }
    // Back at the first size, the page fits the window again.
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  }
}

TEST_F(WorkspaceViewTest, LargeTextWaitsForAManualScan) {
  const std::u16string large(50001, u'a');
  auto* editor = child<QPlainTextEdit>("sourceEditor");
  editor->setFocus();
  // The text is set in one go, as typing 50001 keys one by one would take long.
  editor->setPlainText(qs(large));
  QCoreApplication::processEvents();
  EXPECT_EQ(ws().scan().scanState(), ScanState::Stale);
  EXPECT_TRUE(child("scanEmptyState")->isVisible());
  EXPECT_EQ(child<QLabel>("scanStatus")->text(), QStringLiteral("Scan required"));
  // "Manual scan" tells this state from a text whose automatic scan is merely still waiting for
  // its delay; both are stale.
  EXPECT_EQ(child<Pill>("scanPill")->text(), QStringLiteral("Manual scan"));
  click("scanButton");
  settle();
  EXPECT_EQ(ws().scan().scanState(), ScanState::Current);
  EXPECT_FALSE(child("scanEmptyState")->isVisible());
}

// Each key in the source changes the source alone; a side panel that drew itself again for
// every key would overwrite the marker put on its labels.
TEST_F(WorkspaceViewTest, TypingInTheSourceLeavesTheSidePanelAlone) {
  loadSampleAndScan();
  auto* editor = child<QPlainTextEdit>("sourceEditor");
  editor->setFocus();
  // The letters go after the sample's end, so they do not alter any of its values.
  editor->moveCursor(QTextCursor::End);
  for (const char* tab : {"tab-detections", "tab-review"}) {
    click(tab);
    // The first key drops the old detections, which the panel shows.
    QTest::keyClick(editor, Qt::Key_A);
    // The labels are collected after the first key, because the redraw it causes may replace them.
    // From then on the panel has nothing new to show.
    const QList<QLabel*> labels = view_->sidePane()->panel()->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty()) << tab;
    for (QLabel* label : labels) label->setText(QStringLiteral("marker"));
    QTest::keyClicks(editor, QStringLiteral("bcd"));
    for (const QLabel* label : labels) EXPECT_EQ(label->text(), QStringLiteral("marker")) << tab;
    // What the panel shows does change with the language: then it draws itself again.
    click("languageChinese");
    // One changed label is enough, since a label may belong to a part that the language does not
    // touch. The labels are the ones collected above, so the redraw has to reuse them.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
      return label->text() != QStringLiteral("marker");
    })) << tab;
    click("languageEnglish");
  }
}

TEST_F(WorkspaceViewTest, SelectingTextEnablesMarkSelectedAndMarksIt) {
  auto* editor = child<QPlainTextEdit>("sourceEditor");
  editor->setFocus();
  QTest::keyClicks(editor, QStringLiteral("Project Falcon launches soon"));
  // Nothing is selected after typing, so there is nothing to mark yet.
  EXPECT_FALSE(child<QAbstractButton>("markSelectedButton")->isEnabled());
  QTest::keyClick(editor, Qt::Key_Home);
  // "Project Falcon" has 7 + 1 + 6 = 14 characters, so 14 steps with Shift from the line's start
  // select just the name.
  for (int i = 0; i < 14; ++i) QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
  click("markSelectedButton");
  settle();
  ASSERT_EQ(ws().scan().manualMarks().size(), 1u);
  // The mark's end is exclusive: a selection from 0 to 14 covers 14 characters.
  EXPECT_EQ(ws().scan().manualMarks().front().end - ws().scan().manualMarks().front().start, 14);
}

TEST_F(WorkspaceViewTest, AFileDroppedOnTheEditorIsImported) {
  const QString path = writeFile(QStringLiteral("notes.txt"), "Mail jane.doe@example.com");
  auto* editor = child<QPlainTextEdit>("sourceEditor");
  // The events keep a plain pointer to this object, so it has to live until both have been
  // delivered.
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(path)});
  const QPointF at = editor->viewport()->rect().center();
  // A text edit takes its drags on the viewport. The enter event comes first, as in a real drag,
  // where a drop follows if the enter was accepted.
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(editor->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(editor->viewport(), &drop);
  settle();
  // The file's content has to arrive in the source, not its path or address as text.
  EXPECT_EQ(ws().scan().sourceText(), u"Mail jane.doe@example.com");
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("Mail jane.doe@example.com"));
  EXPECT_EQ(qs(ws().window().toast()), QStringLiteral("notes.txt loaded"));
}

// Selecting, switching and rescanning redraw the highlights without moving the reader, and a
// text with CR LF line ends keeps every highlight on its value.
TEST_F(WorkspaceViewTest, MarkedSourceRedrawsInPlace) {
  std::u16string text;
  for (int i = 0; i < 400; ++i) {
    const std::string line =
        "Contact " + std::to_string(i) + ": p" + std::to_string(i) + ".person@example.org\r\n";
    text.append(line.begin(), line.end());
  }
  typeAndScan(text);
  settle();
  auto* marked = child<QTextBrowser>("markedText");
  QScrollBar* scroll = marked->verticalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return highlights() == 400; }, 5000));
  // The layout runs lazily: finish it, as idle time would.
  const auto finishLayout = [&] {
    QTextDocument* doc = marked->document();
    // Asking for the last block's rectangle forces the layout of all blocks before it. Until then
    // the scroll bar's maximum, and so the middle of the text, would still be growing.
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    QCoreApplication::processEvents();
  };
  finishLayout();
  scroll->setValue(scroll->maximum() / 2);
  const int value = scroll->value();
  const int topLine =
      marked->document()->findBlock(marked->cursorForPosition({0, 0}).position()).blockNumber();
  // Makes sure that the view is far from the top, where a jump to the start or a drift of the
  // offsets would be plain to see.
  ASSERT_GT(topLine, 100);

  // Gives the text of the first highlight in a line, or an empty string if it has none.
  const auto highlighted = [&](int line) {
    const QTextBlock block = marked->document()->findBlockByNumber(line);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isAnchor()) return it.fragment().text();
    }
    return QString();
  };
  EXPECT_EQ(highlighted(topLine), QStringLiteral("p%1.person@example.org").arg(topLine));

  // There is one entity per line in text order, so the line's number is also the entity's index.
  // The selected one is already in view and must not cause scrolling.
  ws().selectEntity(ws().scan().entities()[static_cast<std::size_t>(topLine)].id);
  settle();
  EXPECT_EQ(scroll->value(), value);
  // The first entity lies far above the visible part, so its change must not move what the reader
  // sees.
  ws().toggleEntity(ws().scan().entities()[0].id);
  settle();
  EXPECT_EQ(highlights(), 399);
  EXPECT_EQ(scroll->value(), value);

  ws().setCategoryEnabled(Category::Contact, false);
  settle();
  EXPECT_EQ(highlights(), 0);
  // The redraw may leave the layout unfinished again, and the top line is read from positions.
  // Here the line is compared instead of the scroll value: it is the text at the top that must
  // stay.
  finishLayout();
  const int topAfter =
      marked->document()->findBlock(marked->cursorForPosition({0, 0}).position()).blockNumber();
  EXPECT_EQ(topAfter, topLine);
  ws().setCategoryEnabled(Category::Contact, true);
  settle();
  // All 400 are back, including the first one that was switched off by itself: switching the
  // category on switches on each of its entities.
  EXPECT_EQ(highlights(), 400);
  // The last line is where a drift from the line ends would be largest.
  EXPECT_EQ(highlighted(399), QStringLiteral("p399.person@example.org"));
}

// The restore's summary counts what came back and how, and marks each value put back from an
// altered placeholder.
TEST_F(WorkspaceViewTest, RestoreSummaryCountsAndMarksAlteredValues) {
  typeAndScan(u"Mail jane.doe@example.com\r\nor ops@example.org");
  ws().cleanAndCopy();
  ASSERT_EQ(ws().cleaning().cleanedText(), u"Mail [EMAIL_1]\r\nor [EMAIL_2]");
  // The reply holds one placeholder as it was written, one with backslashes before its brackets
  // and underscore, and one that no mapping has. That gives 2 restored, 1 of them from an altered
  // form, and 1 unknown.
  ws().editAiReply(u"Hi [EMAIL_1],\r\ncc \\[EMAIL\\_2\\] and [EMAIL_5].");
  settle();
  click("restoreButton");
  settle();
  auto* summary = child<QLabel>("restoreSummary");
  EXPECT_TRUE(summary->isVisible());
  EXPECT_EQ(summary->text(),
            QStringLiteral("2 restored · 1 from an altered form · 1 unknown placeholder"));
  auto* restored = child<QPlainTextEdit>("restoredOutput");
  const auto marks = restored->extraSelections();
  // The exact placeholder gets no mark, so one is left. It lies after a CR LF, which the document
  // counts as one position, so the selected text also proves that the mark's offset was corrected.
  ASSERT_EQ(marks.size(), 1);
  EXPECT_EQ(marks[0].cursor.selectedText(), QStringLiteral("ops@example.org"));
  resizeAndSettle(1280);
  // The summary's line must not make the page wider than the window.
  EXPECT_FALSE(view_->findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());

  ws().setLanguage(Language::Zh);
  settle();
  EXPECT_EQ(summary->text(), QStringLiteral("已还原 2 个 · 1 个来自变形占位符 · 1 个未知占位符"));
  ws().setLanguage(Language::En);
  ws().clearSession();
  settle();
  EXPECT_FALSE(summary->isVisible());
  // Marks left behind would point into a text that is no longer there.
  EXPECT_TRUE(restored->extraSelections().isEmpty());
}

// The bar shows the current conversation with its counts, switches through its chooser and
// renames through a dialog; the Chinese window counts in Chinese.
TEST_F(WorkspaceViewTest, ConversationBarShowsSwitchesAndRenames) {
  typeAndScan(u"Mail jane.doe@example.com or ops@example.org");
  click("cleanAndCopyButton");
  settle();
  auto* chooser = child<QComboBox>("conversationChooser");
  auto* counts = child<QLabel>("conversationCounts");
  EXPECT_EQ(chooser->currentText(), QStringLiteral("Conversation 1"));
  EXPECT_EQ(counts->text(), QStringLiteral("1 message · 2 mappings"));

  // The new conversation becomes the current one and starts from zero; the first keeps its counts,
  // as the switch back shows.
  click("newConversationButton");
  EXPECT_EQ(chooser->count(), 2);
  EXPECT_EQ(chooser->currentText(), QStringLiteral("Conversation 2"));
  EXPECT_EQ(counts->text(), QStringLiteral("0 messages · 0 mappings"));

  // The dialog opens with the current name; the typed one replaces it.
  QTimer::singleShot(0, [] {
    // The dialog is modal, so the click that opens it does not return before it is closed. This
    // function is queued before the click and runs inside the dialog's own event loop.
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textValue(), QStringLiteral("Conversation 2"));
    dialog->setTextValue(QStringLiteral("Release notes"));
    dialog->accept();
  });
  click("renameConversationButton");
  EXPECT_EQ(chooser->currentText(), QStringLiteral("Release notes"));
  EXPECT_EQ(ws().conversations().current().name, u"Release notes");

  // Setting the index from code does not emit this signal, so it is emitted by hand, as if the
  // user had picked the first entry.
  chooser->activated(0);
  EXPECT_EQ(ws().conversations().current().name, u"Conversation 1");
  EXPECT_EQ(counts->text(), QStringLiteral("1 message · 2 mappings"));
  ws().setLanguage(Language::Zh);
  settle();
  EXPECT_EQ(counts->text(), QStringLiteral("1 条消息 · 2 个映射"));
  // Numbered names are the app's own, so they follow the language; the user's own stay.
  EXPECT_EQ(chooser->currentText(), QStringLiteral("对话 1"));
  EXPECT_EQ(chooser->itemText(1), QStringLiteral("Release notes"));
  // An entry that is not current shows its counts in its tooltip, which has to follow the language
  // too.
  EXPECT_EQ(chooser->itemData(1, Qt::ToolTipRole).toString(),
            QStringLiteral("0 条消息 · 0 个映射"));
}

TEST_F(WorkspaceViewTest, ClickingAHighlightSelectsItsEntity) {
  loadSampleAndScan();
  auto* marked = child<QTextBrowser>("markedText");
  QTextCursor cursor(marked->document());
  // Three characters before the first "@" is a place inside an address and so inside a highlight.
  cursor.setPosition(static_cast<int>(sampleText().find(u"@") - 3));
  const QRect at = marked->cursorRect(cursor);
  // The cursor's rectangle is a thin line between two letters. Two pixels to the right the point
  // lies on a letter, so that hovering and clicking hit the highlight.
  const QPoint point = at.center() + QPoint(2, 0);
  QHelpEvent hover(QEvent::ToolTip, point, marked->viewport()->mapToGlobal(point));
  QCoreApplication::sendEvent(marked->viewport(), &hover);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Email"));
  QTest::mouseClick(marked->viewport(), Qt::LeftButton, {}, point);
  ASSERT_TRUE(ws().scan().selectedEntityId().has_value());
  const auto rows = entityRows();
  // Counts the selected rows instead of looking for one, so that a second row marked by mistake
  // would fail the test.
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                          [](const QModelIndex& row) {
                            return row.data(DetectionsModel::SelectedRole).toBool();
                          }),
            1);
}

}  // namespace
}  // namespace qq::test
