/*
 * Drives the detections panel with simulated mouse and key events and checks both what its tree
 * view shows and what the workspace's scan then holds. Categories are the top-level rows of the
 * tree; child 0 of a category holds its buttons or the no-match text, and the entities follow from
 * child 1. A typical test scans a text, finds an entity's row by its label, acts on the view, then
 * compares the row's roles with the entity of the same id.
 */
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "panel_harness.h"
#include "ui/models/detections_model.h"
#include "ui/shared_text.h"
#include "ui/views/detections_delegate.h"
#include "ui/views/detections_panel.h"
#include "ui/views/view_text.h"

namespace qq::test {
namespace {

using Roles = DetectionsModel;

class DetectionsPanelTest : public PanelTest<DetectionsPanel> {
 protected:
  QTreeView* list() { return find<QTreeView>(QStringLiteral("entity-groups")); }
  QAbstractItemModel* model() { return list()->model(); }

  // The number from categoryOrder() is used directly as the top-level row, so the model must list
  // its groups in that same order.
  QModelIndex group(Category category) { return model()->index(categoryOrder(category), 0); }
  // Every entity row, open groups or not, in list order.
  QList<QModelIndex> rows() {
    QList<QModelIndex> out;
    for (int g = 0; g < model()->rowCount(); ++g) {
      const QModelIndex parent = model()->index(g, 0);
      // Starts at 1 because child 0 is the head line of the group and no entity. A group without
      // matches therefore adds nothing.
      for (int r = 1; r < model()->rowCount(parent); ++r) out << model()->index(r, 0, parent);
    }
    return out;
  }
  // Goes from label to entity id to row, so with several entities of one label the first in scan
  // order that has a row wins. The persistent index follows its row through updates and turns
  // invalid if the row is removed or the model is reset. Without a match the test is marked as
  // failed and gets an invalid index.
  QPersistentModelIndex rowFor(std::u16string_view label) {
    for (const Entity& entity : ws().scan().entities()) {
      if (entity.label != label) continue;
      for (const QModelIndex& row : rows()) {
        if (row.data(Roles::EntityIdRole).toString() == qs(entity.id)) return row;
      }
    }
    ADD_FAILURE() << "no row for " << qs(label).toStdString();
    return {};
  }
  const Entity& entityOf(const QModelIndex& row) {
    for (const Entity& entity : ws().scan().entities()) {
      if (qs(entity.id) == row.data(Roles::EntityIdRole).toString()) return entity;
    }
    // The function returns a reference, so the fallback is static in order to outlive the call.
    static const Entity none;
    return none;
  }
  bool selected(const QModelIndex& row) { return row.data(Roles::SelectedRole).toBool(); }

  void clickAt(const QModelIndex& index, QPoint inRow) {
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list. A row inside a closed group has no valid rectangle, so its group must be
    // open. The assertion leaves only this helper; the calling test carries on.
    const QRect rect = list()->visualRect(index);
    ASSERT_TRUE(rect.isValid());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.topLeft() + inRow);
  }
  // Four pixels in from the top left corner of the row, which is clear of the switch.
  void clickRow(const QModelIndex& index) { clickAt(index, QPoint(4, 4)); }
  void clickSwitch(const QModelIndex& index) {
    // switchRect() needs only the size of the row and answers relative to it. Its centre is
    // therefore the offset that clickAt() adds to the row's top left corner.
    clickAt(index, DetectionsDelegate::switchRect(list()->visualRect(index).size()).center());
  }
  // The buttons are a widget set on child 0 of the group. The result is null where the view has no
  // such widget, as for a category without matches.
  QWidget* groupActions(Category category) {
    return list()->indexWidget(model()->index(0, 0, group(category)));
  }

  void loadScannedSample() {
    // The panel is opened before there is anything to show, so it has to pick up the scan through
    // updates.
    panel();
    ws().loadSample();
    ws().runScan(false);
    settle();
  }
};

TEST_F(DetectionsPanelTest, SampleShowsEveryDetectionWithCountsPerCategory) {
  loadScannedSample();
  EXPECT_EQ(rows().size(), 19);
  // The counts add up to the 19 entity rows: 6 + 6 + 4 + 2 + 1 + 0.
  const std::pair<const char*, const char*> tiles[] = {
      {"score-secrets", "6"}, {"score-contact", "6"}, {"score-personal", "4"},
      {"score-network", "2"}, {"score-finance", "1"}, {"score-custom", "0"}};
  for (const auto& [tile, count] : tiles) {
    EXPECT_EQ(find(QLatin1String(tile))->findChild<QLabel*>(QStringLiteral("tileCount"))->text(),
              QLatin1String(count))
        << tile;
  }
  EXPECT_TRUE(list()->isExpanded(group(Category::Secrets)));
  EXPECT_FALSE(list()->isExpanded(group(Category::Custom)));
  EXPECT_EQ(group(Category::Secrets).data(Qt::AccessibleTextRole), QStringLiteral("Secrets 6"));
  EXPECT_TRUE(find<QPushButton>(QStringLiteral("reportJsonButton"))->isEnabled());

  const QModelIndex stripe = rowFor(u"Stripe key");
  EXPECT_EQ(stripe.data(Roles::RiskRole), QStringLiteral("high"));
  EXPECT_EQ(stripe.data(Roles::RiskTextRole), QStringLiteral("HIGH"));
  const QString value = stripe.data(Roles::ValueRole).toString();
  // Twelve characters fit the mask of a long secret: four kept in front, four bullets, four kept
  // at the end.
  EXPECT_EQ(value.size(), 12);
  EXPECT_TRUE(value.contains(QStringLiteral("\u2022\u2022\u2022\u2022")));
  EXPECT_EQ(stripe.data(Roles::PlaceholderRole), QStringLiteral("[API_KEY_2]"));
  // Every row of an open group is laid out at once and the list asks for room for the last.
  QCoreApplication::processEvents();
  const QRect last = list()->visualRect(rows().last());
  EXPECT_TRUE(last.isValid());
  EXPECT_LE(last.bottom(), list()->minimumHeight());
}

TEST_F(DetectionsPanelTest, SwitchTogglesTheEntityWithoutSelectingItsRowOrChangingItsHeight) {
  loadScannedSample();
  // Persistent, so that the checks after the click can tell an update in place from a rebuilt
  // list: a reset would leave this index invalid.
  const QPersistentModelIndex row = rowFor(u"Stripe key");
  ASSERT_TRUE(row.isValid());
  // The switch is named after what a click would do, not after its present state, so an enabled
  // entity reads "Disable".
  EXPECT_EQ(row.data(Roles::SwitchNameRole), QStringLiteral("Disable Stripe key"));
  EXPECT_EQ(row.data(Qt::CheckStateRole), Qt::Checked);
  const int height = list()->visualRect(row).height();

  clickSwitch(row);

  EXPECT_FALSE(entityOf(row).enabled);
  ASSERT_TRUE(row.isValid());  // the same row, updated in place
  EXPECT_EQ(rows().size(), 19);
  EXPECT_EQ(row.data(Qt::CheckStateRole), Qt::Unchecked);
  EXPECT_EQ(row.data(Roles::SwitchNameRole), QStringLiteral("Enable Stripe key"));
  EXPECT_EQ(row.data(Qt::AccessibleDescriptionRole), QStringLiteral("Enable Stripe key"));
  EXPECT_EQ(list()->visualRect(row).height(), height);
  EXPECT_FALSE(ws().scan().selectedEntityId().has_value());
  EXPECT_FALSE(selected(row));
  // The tile counts what was found, whether enabled or not, so switching one entity off leaves it
  // at 6.
  EXPECT_EQ(find(QStringLiteral("score-secrets"))
                ->findChild<QLabel*>(QStringLiteral("tileCount"))
                ->text(),
            QStringLiteral("6"));

  // A click on the rest of the row does the opposite of the switch: it selects the entity and
  // leaves it switched off.
  clickRow(row);
  EXPECT_EQ(ws().scan().selectedEntityId(), entityOf(row).id);
  EXPECT_TRUE(selected(row));
  EXPECT_FALSE(entityOf(row).enabled);
}

TEST_F(DetectionsPanelTest, RowsReachAssistiveTechnologyWithNameAndSwitchState) {
  // Here the scan comes before the panel, so the panel opens onto results that already exist.
  typeAndScan(std::u16string(kEmailAndKeyText));
  panel();
  // Switches the address off first, so that the accessible cell has to report a real change:
  // checkable but no longer checked.
  QTest::mouseClick(
      list()->viewport(), Qt::LeftButton, {},
      list()->visualRect(rowFor(u"Email")).topLeft() +
          DetectionsDelegate::switchRect(list()->visualRect(rowFor(u"Email")).size()).center());
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(list());
  ASSERT_NE(tree, nullptr);
  const QString email = rowFor(u"Email").data(Qt::AccessibleTextRole).toString();
  EXPECT_TRUE(email.startsWith(QStringLiteral("Email jane"))) << email.toStdString();
  QAccessibleInterface* cell = nullptr;
  // Looks for the cell by its accessible name, so the test does not depend on where the view
  // places it among its children.
  for (int i = 0; i < tree->childCount() && cell == nullptr; ++i) {
    QAccessibleInterface* child = tree->child(i);
    if (child != nullptr && child->text(QAccessible::Name) == email) cell = child;
  }
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->state().checkable);
  EXPECT_FALSE(cell->state().checked);
  EXPECT_EQ(cell->text(QAccessible::Description), QStringLiteral("Enable Email"));
}

TEST_F(DetectionsPanelTest, SpaceSwitchesTheCurrentEntityAndEnterSelectsItKeepingTheFocus) {
  const struct {
    Qt::Key key;
    bool selects;
    bool switches;
  } cases[] = {
      {Qt::Key_Return, true, false},
      {Qt::Key_Enter, true, false},
      {Qt::Key_Space, false, true},
  };
  for (const auto& c : cases) {
    // Drops the panel of the previous case so that panel() builds a new one. Each key is then
    // tried on an entity that is enabled and not selected, whatever the key before it did.
    panel_.reset();
    open();
    typeAndScan(std::u16string(kEmailAndKeyText));
    QApplication::setActiveWindow(&panel());
    // A widget gets the keyboard focus only in an active window; without this wait the focus check
    // at the end could fail by timing alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel()));
    const QPersistentModelIndex row = rowFor(u"Email");
    ASSERT_TRUE(row.isValid());
    list()->setFocus();
    list()->setCurrentIndex(row);

    QTest::keyClick(list(), c.key);

    EXPECT_EQ(ws().scan().selectedEntityId().has_value(), c.selects) << c.key;
    EXPECT_EQ(selected(row), c.selects) << c.key;
    // An entity starts enabled, so it must be off exactly in the case whose key switches.
    EXPECT_EQ(entityOf(row).enabled, !c.switches) << c.key;
    EXPECT_EQ(row.data(Qt::CheckStateRole), c.switches ? Qt::Unchecked : Qt::Checked) << c.key;
    EXPECT_EQ(row.data(Qt::AccessibleDescriptionRole),
              c.switches ? QStringLiteral("Enable Email") : QStringLiteral("Disable Email"))
        << c.key;
    EXPECT_TRUE(list()->hasFocus()) << c.key;
    EXPECT_EQ(list()->currentIndex(), QModelIndex(row)) << c.key;
  }
}

TEST_F(DetectionsPanelTest, SpaceSwitchesTheSameEntityBackWhileOthersStayAsTheyWere) {
  panel();
  typeAndScan(std::u16string(kEmailAndKeyText));
  const QPersistentModelIndex email = rowFor(u"Email");
  const QPersistentModelIndex key = rowFor(u"OpenAI key");
  list()->setFocus();
  list()->setCurrentIndex(email);

  QTest::keyClick(list(), Qt::Key_Space);
  ASSERT_FALSE(entityOf(email).enabled);
  // An entity that is switched off loses its placeholder. Once switched on again it gets the same
  // one back, [EMAIL_1].
  EXPECT_EQ(email.data(Roles::PlaceholderRole), QString());
  QTest::keyClick(list(), Qt::Key_Space);

  EXPECT_TRUE(entityOf(email).enabled);
  EXPECT_EQ(email.data(Roles::PlaceholderRole), QStringLiteral("[EMAIL_1]"));
  EXPECT_TRUE(entityOf(key).enabled);
  EXPECT_EQ(list()->currentIndex(), QModelIndex(email));
  EXPECT_FALSE(ws().scan().selectedEntityId().has_value());
}

TEST_F(DetectionsPanelTest, EnterOnAGroupLineOpensAndClosesIt) {
  panel();
  typeAndScan(std::u16string(kEmailText));
  list()->setFocus();
  list()->setCurrentIndex(group(Category::Contact));
  // The group is open at first because the scan found an address. Return closes it and Space opens
  // it again, so on a group line both keys do the same.
  QTest::keyClick(list(), Qt::Key_Return);
  EXPECT_FALSE(list()->isExpanded(group(Category::Contact)));
  QTest::keyClick(list(), Qt::Key_Space);
  EXPECT_TRUE(list()->isExpanded(group(Category::Contact)));
}

TEST_F(DetectionsPanelTest, GroupsOpenAndCloseWithTheirFirstAndLastEntityOnly) {
  panel();
  typeAndScan(std::u16string(kEmailAndKeyText));
  auto open = [this](Category category) { return list()->isExpanded(group(category)); };
  EXPECT_TRUE(open(Category::Contact));
  EXPECT_FALSE(open(Category::Personal));

  // Sets both groups by hand against their automatic state: Contact is closed although it has an
  // entity, Personal is opened although it has none. The steps below show what may override that
  // choice.
  clickRow(group(Category::Contact));
  clickRow(group(Category::Personal));
  EXPECT_FALSE(open(Category::Contact));
  EXPECT_TRUE(open(Category::Personal));
  const QModelIndex personalHead = model()->index(0, 0, group(Category::Personal));
  EXPECT_EQ(personalHead.data(), QStringLiteral("No matches"));
  EXPECT_TRUE(list()->visualRect(personalHead).isValid());

  // Toggles, selection and language redraw the rows but leave the hand-set state alone.
  clickSwitch(rowFor(u"OpenAI key"));
  clickRow(rowFor(u"OpenAI key"));
  ws().setLanguage(Language::Zh);
  EXPECT_FALSE(open(Category::Contact));
  EXPECT_TRUE(open(Category::Personal));
  EXPECT_TRUE(open(Category::Secrets));

  // The edit drops all entities. Secrets loses its last one and closes, while Personal had none to
  // lose and so stays open as it was set by hand.
  ws().editSource(u"nothing to find");
  EXPECT_FALSE(open(Category::Secrets));
  EXPECT_FALSE(open(Category::Contact));
  EXPECT_TRUE(open(Category::Personal));
  EXPECT_TRUE(rows().isEmpty());

  // Contact goes from no entity to its first, which opens it again even though it was last closed
  // by hand.
  typeAndScan(std::u16string(kEmailText));
  EXPECT_TRUE(open(Category::Contact));
  EXPECT_FALSE(open(Category::Secrets));
}

TEST_F(DetectionsPanelTest, GroupButtonsSwitchTheWholeCategory) {
  panel();
  typeAndScan(std::u16string(kEmailAndKeyText));
  QWidget* actions = groupActions(Category::Secrets);
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->isVisible());
  EXPECT_EQ(groupActions(Category::Personal), nullptr);

  QTest::mouseClick(actions->findChild<QPushButton*>(QStringLiteral("disableAllButton")),
                    Qt::LeftButton);
  EXPECT_FALSE(entityOf(rowFor(u"OpenAI key")).enabled);
  EXPECT_EQ(rowFor(u"OpenAI key").data(Qt::CheckStateRole), Qt::Unchecked);
  EXPECT_TRUE(entityOf(rowFor(u"Email")).enabled);

  // Asks the view for the buttons again instead of using the earlier pointer, so the test holds
  // even if the update has replaced the widget.
  QTest::mouseClick(
      groupActions(Category::Secrets)->findChild<QPushButton*>(QStringLiteral("enableAllButton")),
      Qt::LeftButton);
  EXPECT_TRUE(entityOf(rowFor(u"OpenAI key")).enabled);
}

TEST_F(DetectionsPanelTest, ValuePreviewMasksSecretsAndCutsLongValues) {
  // The cases sit in pairs on either side of a limit. A secret of 10 characters is hidden whole,
  // while one of 11 keeps four at each end. An address of 34 characters is shown in full, while
  // one of 35 is cut to its first 31 and three dots, which makes 34 again.
  const struct {
    std::u16string_view text;
    QString preview;
  } cases[] = {
      {u"password=abcdefghij", QStringLiteral("\u2022\u2022\u2022\u2022")},
      {u"password=abcdefghijk", QStringLiteral("abcd\u2022\u2022\u2022\u2022hijk")},
      {u"abcdefghijklmnopqrstuv@example.com", QStringLiteral("abcdefghijklmnopqrstuv@example.com")},
      {u"abcdefghijklmnopqrstuvw@example.com",
       QStringLiteral("abcdefghijklmnopqrstuvw@example...")},
  };
  panel();
  for (const auto& c : cases) {
    typeAndScan(std::u16string(c.text));
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(rows().size(), 1) << c.preview.toStdString();
    EXPECT_EQ(rows().front().data(Roles::ValueRole), c.preview);
  }
}

TEST_F(DetectionsPanelTest, ReportButtonsExportEachFormatOnlyWhileTheScanIsCurrent) {
  platform_.exportFolder = folder_.path();
  panel();
  auto* json = find<QPushButton>(QStringLiteral("reportJsonButton"));
  auto* markdown = find<QPushButton>(QStringLiteral("reportMarkdownButton"));
  EXPECT_FALSE(json->isEnabled());

  typeAndScan(std::u16string(kEmailText));
  QTest::mouseClick(json, Qt::LeftButton);
  QTest::mouseClick(markdown, Qt::LeftButton);
  // The names are compared in click order, JSON before Markdown, so each button must have offered
  // its own file exactly once.
  EXPECT_EQ(platform_.offeredNames,
            (std::vector<QString>{QStringLiteral("quietquill-privacy-report.json"),
                                  QStringLiteral("quietquill-privacy-report.md")}));

  // Changes the text without scanning again. A report would now describe the old text, so both
  // buttons have to go off.
  ws().editSource(u"Contact jane.doe@example.com tomorrow");
  EXPECT_FALSE(json->isEnabled());
  EXPECT_FALSE(markdown->isEnabled());
}

TEST_F(DetectionsPanelTest, LanguageSwitchRetranslatesEveryText) {
  panel();
  typeAndScan(std::u16string(kEmailAndKeyText));
  // Taken before the switch and read after it, so the language change has to update the rows in
  // place; after a reset the index would give no data.
  const QPersistentModelIndex key = rowFor(u"OpenAI key");
  // The lambda passes no language of its own. It is called only after the switch to Chinese below.
  auto zh = [](std::u16string_view english) { return sharedText(english); };

  ws().setLanguage(Language::Zh);

  EXPECT_EQ(groupActions(Category::Secrets)
                ->findChild<QPushButton*>(QStringLiteral("enableAllButton"))
                ->text(),
            QStringLiteral("全部启用"));
  EXPECT_EQ(model()->index(0, 0, group(Category::Custom)).data(), QStringLiteral("无匹配"));
  EXPECT_TRUE(shownLabels().contains(QStringLiteral("隐私报告")));
  EXPECT_EQ(group(Category::Secrets).data(), zh(u"Secrets"));
  // The last label of a tile is its caption.
  EXPECT_EQ(find(QStringLiteral("score-secrets"))->findChildren<QLabel*>().back()->text(),
            zh(u"Secrets"));
  EXPECT_EQ(key.data(Roles::RiskTextRole), zh(u"high"));
  EXPECT_EQ(key.data(Roles::SwitchNameRole), QStringLiteral("禁用 OpenAI 密钥"));
  // The name of the format is the same in both languages.
  EXPECT_EQ(find<QPushButton>(QStringLiteral("reportJsonButton"))->text(), QStringLiteral("JSON"));
}

}  // namespace
}  // namespace qq::test
