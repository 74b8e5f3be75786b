#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "panel_harness.h"
#include "ui/shared_text.h"
#include "ui/views/detections_panel.h"
#include "ui/views/view_text.h"

namespace qq::test {
namespace {

class DetectionsPanelTest : public PanelTest<DetectionsPanel> {
 protected:
  // The row classes carry no meta-object of their own, so they are found by name; spare rows
  // wait hidden.
  QList<EntityRow*> rows() {
    QList<EntityRow*> out;
    for (QWidget* widget : panel().findChildren<QWidget*>(QStringLiteral("entityRow"))) {
      if (!widget->isHidden()) out << dynamic_cast<EntityRow*>(widget);
    }
    return out;
  }

  EntityRow* rowFor(std::u16string_view label) {
    for (const Entity& entity : ws().scan().entities()) {
      if (entity.label != label) continue;
      for (EntityRow* row : rows()) {
        if (row->entityId() == entity.id) return row;
      }
    }
    ADD_FAILURE() << "no row for "
                  << QString::fromStdU16String(std::u16string(label)).toStdString();
    return nullptr;
  }

  const Entity& entityOf(const EntityRow* row) {
    for (const Entity& entity : ws().scan().entities()) {
      if (entity.id == row->entityId()) return entity;
    }
    static const Entity none;
    return none;
  }

  QWidget* group(const char* name) { return find(QLatin1String(name)); }
  bool bodyShown(QWidget* group) {
    return !group->findChild<QWidget*>(QStringLiteral("groupBody"))->isHidden();
  }
  void clickSummary(QWidget* group) {
    QTest::mouseClick(group->findChild<QWidget*>(QStringLiteral("groupSummary")), Qt::LeftButton);
  }

  void loadScannedSample() {
    panel();
    ws().loadSample();
    ws().runScan(false);
    settle();
  }
};

TEST_F(DetectionsPanelTest, SampleShowsEveryDetectionWithCountsPerCategory) {
  loadScannedSample();
  EXPECT_EQ(rows().size(), 19);
  const std::pair<const char*, const char*> tiles[] = {
      {"score-secrets", "6"}, {"score-contact", "6"}, {"score-personal", "4"},
      {"score-network", "2"}, {"score-finance", "1"}, {"score-custom", "0"}};
  for (const auto& [tile, count] : tiles) {
    EXPECT_EQ(find(QLatin1String(tile))->findChild<QLabel*>(QStringLiteral("tileCount"))->text(),
              QLatin1String(count))
        << tile;
  }
  EXPECT_TRUE(bodyShown(group("group-secrets")));
  EXPECT_FALSE(bodyShown(group("group-custom")));
  EXPECT_TRUE(find<QPushButton>(QStringLiteral("reportJsonButton"))->isEnabled());

  EntityRow* stripe = rowFor(u"Stripe key");
  ASSERT_NE(stripe, nullptr);
  EXPECT_EQ(classes(stripe->findChild<QLabel*>(QStringLiteral("entityRisk"))),
            QStringLiteral("risk high"));
  const QString value = stripe->findChild<QLabel*>(QStringLiteral("entityValue"))->text();
  EXPECT_EQ(value.size(), 12);
  EXPECT_TRUE(value.contains(QStringLiteral("\u2022\u2022\u2022\u2022")));
  EXPECT_EQ(stripe->findChild<QLabel*>(QStringLiteral("entityPlaceholder"))->text(),
            QStringLiteral("[API_KEY_2]"));
  EXPECT_TRUE(stripe->findChild<QLabel*>(QStringLiteral("entityPlaceholder"))->isVisible());
}

TEST_F(DetectionsPanelTest, SwitchTogglesTheEntityWithoutSelectingItsRow) {
  loadScannedSample();
  EntityRow* row = rowFor(u"Stripe key");
  ASSERT_NE(row, nullptr);
  auto* toggle = row->findChild<Switch*>(QStringLiteral("entitySwitch"));
  EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Disable Stripe key"));

  QTest::mouseClick(toggle, Qt::LeftButton);

  EXPECT_FALSE(entityOf(row).enabled);
  EXPECT_EQ(rows().size(), 19);
  EXPECT_TRUE(rows().contains(row));
  EXPECT_FALSE(toggle->isChecked());
  EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Enable Stripe key"));
  EXPECT_FALSE(ws().scan().selectedEntityId().has_value());
  EXPECT_EQ(classes(row), QStringLiteral("entity-row"));
  EXPECT_EQ(find(QStringLiteral("score-secrets"))
                ->findChild<QLabel*>(QStringLiteral("tileCount"))
                ->text(),
            QStringLiteral("6"));

  QTest::mouseClick(row, Qt::LeftButton);
  EXPECT_EQ(ws().scan().selectedEntityId(), entityOf(row).id);
  EXPECT_EQ(classes(row), QStringLiteral("entity-row selected"));
}

TEST_F(DetectionsPanelTest, EnterOrSpaceOnAFocusedRowSelectsItAndKeepsTheFocus) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    panel_.reset();
    open();
    typeAndScan(std::u16string(kEmailAndKeyText));
    QApplication::setActiveWindow(&panel());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel()));
    EntityRow* row = rowFor(u"Email");
    ASSERT_NE(row, nullptr);
    row->setFocus();

    QTest::keyClick(row, key);

    EXPECT_EQ(ws().scan().selectedEntityId(), entityOf(row).id) << key;
    EXPECT_EQ(classes(row), QStringLiteral("entity-row selected")) << key;
    EXPECT_TRUE(row->hasFocus()) << key;
    EXPECT_TRUE(entityOf(row).enabled) << key;
  }
}

TEST_F(DetectionsPanelTest, GroupsOpenAndCloseWithTheirFirstAndLastEntityOnly) {
  panel();
  typeAndScan(std::u16string(kEmailAndKeyText));
  QWidget* contact = group("group-contact");
  QWidget* secrets = group("group-secrets");
  QWidget* personal = group("group-personal");
  EXPECT_TRUE(bodyShown(contact));
  EXPECT_FALSE(bodyShown(personal));

  clickSummary(contact);
  clickSummary(personal);
  EXPECT_FALSE(bodyShown(contact));
  EXPECT_TRUE(bodyShown(personal));
  EXPECT_TRUE(personal->findChild<QLabel*>(QStringLiteral("groupEmpty"))->isVisible());

  // Toggles, selection and language redraw the rows but leave the hand-set state alone.
  QTest::mouseClick(rowFor(u"OpenAI key")->findChild<Switch*>(QStringLiteral("entitySwitch")),
                    Qt::LeftButton);
  QTest::mouseClick(rowFor(u"OpenAI key"), Qt::LeftButton);
  ws().setLanguage(Language::Zh);
  EXPECT_FALSE(bodyShown(contact));
  EXPECT_TRUE(bodyShown(personal));
  EXPECT_TRUE(bodyShown(secrets));

  ws().editSource(u"nothing to find");
  EXPECT_FALSE(bodyShown(secrets));
  EXPECT_FALSE(bodyShown(contact));
  EXPECT_TRUE(bodyShown(personal));
  EXPECT_TRUE(rows().isEmpty());

  typeAndScan(std::u16string(kEmailText));
  EXPECT_TRUE(bodyShown(contact));
  EXPECT_FALSE(bodyShown(secrets));
}

TEST_F(DetectionsPanelTest, ValuePreviewMasksSecretsAndCutsLongValues) {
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
    ASSERT_EQ(rows().size(), 1) << c.preview.toStdString();
    EXPECT_EQ(rows().front()->findChild<QLabel*>(QStringLiteral("entityValue"))->text(), c.preview);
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
  EXPECT_EQ(platform_.offeredNames,
            (std::vector<QString>{QStringLiteral("quietquill-privacy-report.json"),
                                  QStringLiteral("quietquill-privacy-report.md")}));

  ws().editSource(u"Contact jane.doe@example.com tomorrow");
  EXPECT_FALSE(json->isEnabled());
  EXPECT_FALSE(markdown->isEnabled());
}

TEST_F(DetectionsPanelTest, LanguageSwitchRetranslatesEveryText) {
  panel();
  typeAndScan(std::u16string(kEmailAndKeyText));
  EntityRow* key = rowFor(u"OpenAI key");
  auto zh = [](std::u16string_view english) { return sharedText(english); };

  ws().setLanguage(Language::Zh);

  EXPECT_EQ(
      group("group-secrets")->findChild<QPushButton*>(QStringLiteral("enableAllButton"))->text(),
      zh(u"Enable all"));
  EXPECT_NE(zh(u"Enable all"), QStringLiteral("Enable all"));
  EXPECT_EQ(group("group-custom")->findChild<QLabel*>(QStringLiteral("groupEmpty"))->text(),
            zh(u"No matches"));
  EXPECT_EQ(find(QStringLiteral("score-secrets"))->findChildren<QLabel*>().back()->text(),
            zh(u"Secrets"));
  EXPECT_EQ(key->findChild<QLabel*>(QStringLiteral("entityRisk"))->text(), zh(u"high"));
  EXPECT_EQ(key->findChild<Switch*>(QStringLiteral("entitySwitch"))->accessibleName(),
            zh(u"Disable") + u' ' + zh(u"OpenAI key"));
  EXPECT_EQ(find<QPushButton>(QStringLiteral("reportJsonButton"))->text(), QStringLiteral("JSON"));
}

}  // namespace
}  // namespace qq::test
