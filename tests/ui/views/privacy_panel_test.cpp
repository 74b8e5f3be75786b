/*
 * Checks that the controls of the privacy panel write to the workspace's settings and follow them
 * back, that the encrypted storage card appears only while saving is on, and that wiping local
 * data waits for a yes. The tests act on the widgets and then read the workspace, in places also
 * the settings store. Where a saved session must exist from the start, the store is filled before
 * the workspace is opened again.
 */
#include <chrono>

#include <QComboBox>
#include <QLineEdit>

#include "storage/key_value_store.h"
#include "storage/settings_store.h"
#include "ui/views/privacy_panel.h"
#include "ui/views/toggle_row.h"
#include "views/side_panel_fixture.h"

namespace qq::test {
namespace {

class PrivacyPanelTest : public SidePanelTest {
 protected:
  // Hides the inherited open(), so a test that has to open the workspace itself must write
  // WorkspaceTest::open().
  PrivacyPanel& open() { return openPanel<PrivacyPanel>(); }
};

struct ToggleCase {
  const char* row;
  QString label;
  // A pointer to member lets one loop read a different setting for each row.
  bool Settings::*field;
};

TEST_F(PrivacyPanelTest, ClickOrSpaceOnAToggleRowFlipsItsSetting) {
  const ToggleCase cases[] = {
      {"readablePlaceholdersToggle", QStringLiteral("Readable placeholders"),
       &Settings::readablePlaceholders},
      {"saveHistoryToggle", QStringLiteral("Save last mapping"), &Settings::saveHistory},
      {"autoClearToggle", QStringLiteral("Auto-clear mapping"), &Settings::autoClearMapping},
      {"localOnlyToggle", QStringLiteral("Local Only Mode"), &Settings::localOnlyMode},
      {"thoroughToggle", QStringLiteral("Thorough detection"), &Settings::thoroughDetection},
  };
  auto& panel = open();
  panel.activateWindow();
  // The row can take the keyboard focus only in an active window, and the Space half of each case
  // depends on that focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.row);
    auto* row = find<ToggleRow>(c.row);
    auto* shown = row->findChild<Switch*>();
    EXPECT_EQ(row->accessibleName(), c.label);
    // Compares with the value found and not with a fixed default, so the case works whichever way
    // the setting starts.
    const bool before = ws().privacy().settings().*c.field;
    EXPECT_EQ(shown->isChecked(), before);

    // Clicked where the switch is drawn, through the window as a user would: the switch only
    // shows the value, so the row takes the click.
    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {},
                      shown->mapTo(&panel, shown->rect().center()));
    EXPECT_EQ(ws().privacy().settings().*c.field, !before);
    EXPECT_EQ(shown->isChecked(), !before);

    row->setFocus();
    ASSERT_TRUE(row->hasFocus());
    // The key goes to whichever widget has the focus, as a real key press would. It undoes the
    // click, so each setting ends as it began and the cases do not affect each other.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(ws().privacy().settings().*c.field, before);
    EXPECT_EQ(shown->isChecked(), before);
  }
}

TEST_F(PrivacyPanelTest, ClearCopiedOriginalsChoiceIsStoredAndShown) {
  open();
  auto* choice = find<QComboBox>("clearCopiedOriginalsChoice");
  EXPECT_EQ(choice->accessibleName(), QStringLiteral("Clear copied originals after"));
  EXPECT_EQ(choice->currentText(), QStringLiteral("30 s"));
  const struct {
    QString shown;
    std::chrono::seconds delay;
  } cases[] = {{QStringLiteral("Off"), std::chrono::seconds(0)},
               {QStringLiteral("2 min"), std::chrono::seconds(120)},
               {QStringLiteral("10 s"), std::chrono::seconds(10)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    const int index = choice->findText(c.shown);
    ASSERT_GE(index, 0);
    choice->setCurrentIndex(index);
    // Qt sends activated() only when the user picks an entry, not for setCurrentIndex(), so the
    // test has to emit it to stand in for the user.
    emit choice->activated(index);
    EXPECT_EQ(ws().privacy().settings().clearCopiedOriginalsAfter, c.delay);
    // Reads the store again to show that the choice was saved and not merely held in memory.
    EXPECT_EQ(loadSettings(store_).settings.clearCopiedOriginalsAfter, c.delay);
  }
  // The last case left the choice at 10 s, so a return to 30 s shows that the box follows the
  // wipe.
  ws().clearLocalData();
  EXPECT_EQ(choice->currentText(), QStringLiteral("30 s"));
}

TEST_F(PrivacyPanelTest, EncryptedStorageShowsOnlyWhileSavingAndActsOnlyOnASavedSession) {
  open();
  auto* card = find<QWidget>("secureStorageCard");
  EXPECT_FALSE(isShown(card));
  click(find<ToggleRow>("saveHistoryToggle"));
  EXPECT_TRUE(isShown(card));
  EXPECT_EQ(find<QLabel>("savedMappingStatus")->text(),
            QStringLiteral("No saved mapping on this device"));
  EXPECT_FALSE(find<QPushButton>("unlockButton")->isEnabled());
  EXPECT_FALSE(find<QPushButton>("clearSavedButton")->isEnabled());

  auto* passphrase = find<QLineEdit>("passphrase");
  EXPECT_EQ(passphrase->echoMode(), QLineEdit::Password);
  QTest::keyClicks(passphrase, QStringLiteral("horse"));
  // Types "horse", goes back to the start and types "old ". The result "old horse" proves that
  // text inserted in front reaches the passphrase at its right place and is not simply appended.
  QTest::keyClick(passphrase, Qt::Key_Home);
  QTest::keyClicks(passphrase, QStringLiteral("old "));
  EXPECT_EQ(ws().privacy().passphrase().view(), u"old horse");

  click(find<ToggleRow>("saveHistoryToggle"));
  EXPECT_FALSE(isShown(card));
}

TEST_F(PrivacyPanelTest, ClearSavedRemovesTheSavedSessionAndDisablesBothButtons) {
  StoredSettings stored;
  stored.settings.saveHistory = true;
  ASSERT_TRUE(saveSettings(store_, stored).ok());
  // Any value will do, as the test never unlocks the session; its presence is enough to enable
  // both buttons.
  ASSERT_TRUE(store_.set(kLastSessionKey, "sealed"));
  // Opens the workspace again so that it reads the store just filled; the panel is opened on it
  // afterwards.
  WorkspaceTest::open();
  open();
  auto* unlock = find<QPushButton>("unlockButton");
  auto* clearSaved = find<QPushButton>("clearSavedButton");
  EXPECT_TRUE(isShown(find<QWidget>("secureStorageCard")));
  EXPECT_EQ(find<QLabel>("savedMappingStatus")->text(),
            QStringLiteral("Saved mapping is encrypted locally"));
  EXPECT_TRUE(unlock->isEnabled());
  ASSERT_TRUE(clearSaved->isEnabled());

  click(clearSaved);
  EXPECT_FALSE(ws().privacy().savedSessionAvailable());
  EXPECT_FALSE(unlock->isEnabled());
  EXPECT_FALSE(clearSaved->isEnabled());
  EXPECT_EQ(find<QLabel>("savedMappingStatus")->text(),
            QStringLiteral("No saved mapping on this device"));
}

TEST_F(PrivacyPanelTest, LanguageSwitchRetranslatesAllButTheFixedNames) {
  open();
  EXPECT_TRUE(shows(QStringLiteral("Local processing")));
  ws().setLanguage(Language::Zh);
  const QStringList labels = shownLabels();
  EXPECT_FALSE(labels.contains(QStringLiteral("Local processing")));
  EXPECT_TRUE(labels.contains(QStringLiteral("本地处理")));
  EXPECT_TRUE(labels.contains(QStringLiteral("版本 0.1.0")));
  EXPECT_TRUE(labels.contains(QStringLiteral("QuietQuill")));
  // The menu entry is named as the translated menus name it.
  EXPECT_TRUE(labels.contains(QStringLiteral("清理剪贴板")));
  EXPECT_EQ(find<ToggleRow>("localOnlyToggle")->accessibleName(), QStringLiteral("仅本地模式"));
  EXPECT_EQ(find<QPushButton>("clearLocalDataButton")->text(), QStringLiteral("清空本地数据"));
}

TEST_F(PrivacyPanelTest, ClearLocalDataWipesOnceTheUserSaysYes) {
  ws().changePassphrase(u"secret");
  // Moves a setting off its default, so that the wipe has something visible to restore.
  ws().changeSetting(SettingField::LocalOnlyMode, false);
  open();
  platform_.confirmAnswer = false;
  click(find<QPushButton>("clearLocalDataButton"));
  // After a no the changed setting must still be there, so the reset below can only come from the
  // second click.
  EXPECT_FALSE(ws().privacy().settings().localOnlyMode);
  platform_.confirmAnswer = true;
  click(find<QPushButton>("clearLocalDataButton"));
  EXPECT_EQ(ws().privacy().settings(), Settings{});
  EXPECT_TRUE(ws().privacy().passphrase().empty());
  // The open panel has to show the restored default as well.
  EXPECT_TRUE(find<ToggleRow>("localOnlyToggle")->isOn());
}

}  // namespace
}  // namespace qq::test
