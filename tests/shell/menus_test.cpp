/*
 * Checks the menus, the tray and the set-up order of a Shell. kEntries is the one table both menus
 * are compared with, through expect_entries. The tray exists only after setup_app() has succeeded,
 * so the tests expect tray_icon() to be null before that and after a refused shortcut. A notice
 * about the shortcut may arrive on either side of that step and must end up in the same places.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "fake_shortcut.h"
#include "shell/shell.h"
#include "test_context.h"

namespace qq {
namespace {

struct ExpectedEntry {
  const char* id;  // empty for the separator
  const char* label;
  const char* accelerator;
};

// Entries are compared by position, so the order here is the order required in the menus.
constexpr ExpectedEntry kEntries[] = {
    {"quietquill.quick_clean_clipboard", "Clean Clipboard", "Ctrl+Shift+M"},
    {"quietquill.show", "Show QuietQuill", ""},
    {"", "", ""},
    {"quietquill.quit", "Quit QuietQuill", "Ctrl+Q"},
};

void expect_entries(const QMenu& menu) {
  const QList<QAction*> actions = menu.actions();
  // Fatal, since the loop indexes kEntries by the position in the menu.
  ASSERT_EQ(actions.size(), std::size(kEntries));
  for (qsizetype i = 0; i < actions.size(); ++i) {
    SCOPED_TRACE(kEntries[i].label);
    const QAction& action = *actions[i];
    EXPECT_EQ(action.isSeparator(), kEntries[i].id[0] == '\0');
    if (action.isSeparator()) continue;
    EXPECT_EQ(action.objectName(), kEntries[i].id);
    EXPECT_EQ(action.text(), kEntries[i].label);
    // PortableText gives the same spelling on each platform and in each language, unlike the
    // native form.
    EXPECT_EQ(action.shortcut().toString(QKeySequence::PortableText), kEntries[i].accelerator);
    EXPECT_TRUE(action.isEnabled());
    EXPECT_FALSE(action.isCheckable());
  }
}

QMenu* app_menu(Shell& shell) {
  return shell.main_window().menuBar()->actions().at(0)->menu();
}

TEST(AppMenu, IsTheOneMenuQuietQuillWithItsFourEntries) {
  Shell shell(test::test_context(), std::make_unique<test::FakeShortcut>());
  const QList<QAction*> menus = shell.main_window().menuBar()->actions();
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0]->text(), "QuietQuill");
  EXPECT_TRUE(menus[0]->isEnabled());
  ASSERT_NE(menus[0]->menu(), nullptr);
  expect_entries(*menus[0]->menu());
}

TEST(Tray, IsBuiltAfterTheShortcutWithTooltipIconAndItsOwnEntries) {
  auto shortcut = std::make_unique<test::FakeShortcut>();
  // Kept before the move; the reference stays valid because the Shell owns the same object.
  test::FakeShortcut& registration = *shortcut;
  Shell shell(test::test_context(), std::move(shortcut));
  EXPECT_EQ(shell.tray_icon(), nullptr);
  ASSERT_EQ(shell.setup_app(), std::nullopt);
  EXPECT_EQ(registration.registered, "CmdOrCtrl+Shift+KeyM");

  const QSystemTrayIcon* tray = shell.tray_icon();
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->objectName(), "quietquill-tray");
  EXPECT_EQ(tray->toolTip(), "QuietQuill");
  EXPECT_FALSE(tray->icon().isNull());
  ASSERT_NE(tray->contextMenu(), nullptr);
  expect_entries(*tray->contextMenu());
  EXPECT_NE(tray->contextMenu(), app_menu(shell));
  // The two menus may look alike but must share no QAction, not even the separator.
  for (QAction* action : tray->contextMenu()->actions()) {
    EXPECT_FALSE(app_menu(shell)->actions().contains(action));
  }
}

// run() gives its notice after set-up, the portal's failure may come at any time.
TEST(Tray, ItsTooltipKeepsTheShortcutNoticeGivenBeforeOrAfterItIsBuilt) {
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "before" : "after");
    Shell shell(test::test_context(), std::make_unique<test::FakeShortcut>());
    if (before) shell.show_shortcut_notice(kShortcutOnlyInX11Notice);
    ASSERT_EQ(shell.setup_app(), std::nullopt);
    if (!before) shell.show_shortcut_notice(kShortcutOnlyInX11Notice);
    // The notice goes on a second line below the name, whichever came first.
    EXPECT_EQ(shell.tray_icon()->toolTip(),
              QStringLiteral("QuietQuill\n") + QString::fromUtf8(kShortcutOnlyInX11Notice));
    EXPECT_EQ(shell.main_window().statusBar()->currentMessage(),
              QString::fromUtf8(kShortcutOnlyInX11Notice));
  }
}

TEST(SetUp, ARefusedShortcutFailsWithItsMessageAndLeavesNoTray) {
  // The fake hands this error to setup_app(), which must pass its message on and stop before
  // building a tray.
  Shell shell(test::test_context(), std::make_unique<test::FakeShortcut>(ShellError{
                                        QStringLiteral("taken by another application")}));
  const auto error = shell.setup_app();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->message, "taken by another application");
  EXPECT_EQ(shell.tray_icon(), nullptr);
}

}  // namespace
}  // namespace qq
