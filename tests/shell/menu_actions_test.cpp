/*
 * Triggers the entries of the window's menu and the tray menu, and the global shortcut, and checks
 * what the Shell does in return. The fixture sets up a complete Shell with a FakeShortcut, then
 * notes the window's state at the moment quickCleanRequested is emitted. Checking only afterwards
 * would miss a window raised too late.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>

#include "fake_shortcut.h"
#include "shell/shell.h"
#include "test_context.h"

namespace qq {
namespace {

// Any value but 0 will do, as 0 is what a quit returns.
constexpr int kStillRunning = 7;

QAction* entry(const QMenu& menu, const QString& id) {
  for (QAction* action : menu.actions()) {
    if (action->objectName() == id) return action;
  }
  return nullptr;
}

QMenu& app_menu(Shell& shell) {
  return *shell.main_window().menuBar()->actions().at(0)->menu();
}

// Runs the action inside an event loop; the result is 0 when the action ended the application.
int run_in_event_loop(const std::function<void()>& action) {
  QEventLoop loop;
  // Queued so that the action runs inside exec(); quitting before the loop starts would have no
  // effect. The 200 ms timer ends the loop if the action doesn't.
  QTimer::singleShot(0, action);
  QTimer::singleShot(200, &loop, [&loop] { loop.exit(kStillRunning); });
  return loop.exec();
}

class MenuActions : public testing::Test {
 protected:
  // shortcut_ is declared before shell_, so it is set when shell_ takes over its ownership.
  MenuActions()
      : shortcut_(new test::FakeShortcut),
        shell_(test::test_context(), std::unique_ptr<GlobalShortcut>(shortcut_)) {
    EXPECT_EQ(shell_.setup_app(), std::nullopt);
    // The window has to be in front before the workspace hears of the request.
    QObject::connect(&shell_, &Shell::quickCleanRequested, &shell_, [this] {
      // A minimised window still counts as visible in Qt, so both checks are needed.
      window_was_in_front_ =
          shell_.main_window().isVisible() && !shell_.main_window().isMinimized();
    });
  }

  test::FakeShortcut* shortcut_;  // owned by the shell
  Shell shell_;
  bool window_was_in_front_ = false;
};

TEST_F(MenuActions, CleanClipboardAndShowActFromBothMenus) {
  for (QMenu* menu : {&app_menu(shell_), shell_.tray_icon()->contextMenu()}) {
    SCOPED_TRACE(menu == &app_menu(shell_) ? "application menu" : "tray menu");
    shell_.main_window().showMinimized();
    QSignalSpy requests(&shell_, &Shell::quickCleanRequested);
    entry(*menu, "quietquill.quick_clean_clipboard")->trigger();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0][0].value<QuickCleanRequest>(),
              (QuickCleanRequest{QuickCleanRequest::Source::Menu, "CmdOrCtrl+Shift+KeyM"}));
    EXPECT_TRUE(window_was_in_front_);

    shell_.main_window().hide();
    entry(*menu, "quietquill.show")->trigger();
    EXPECT_TRUE(shell_.main_window().isVisible());
    EXPECT_FALSE(shell_.main_window().isMinimized());
    // Showing the window must not ask for a clean as well.
    EXPECT_EQ(requests.size(), 1);
  }
}

TEST_F(MenuActions, APressOfTheShortcutAsksFromShortcut) {
  QSignalSpy requests(&shell_, &Shell::quickCleanRequested);
  shell_.main_window().showMinimized();
  emit shortcut_->pressed();
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0][0].value<QuickCleanRequest>(),
            (QuickCleanRequest{QuickCleanRequest::Source::Shortcut, "CmdOrCtrl+Shift+KeyM"}));
  EXPECT_TRUE(window_was_in_front_);
}

TEST_F(MenuActions, QuitEndsTheEventLoopWithZeroAtOnce) {
  shell_.main_window().show();
  EXPECT_EQ(run_in_event_loop([&] { entry(app_menu(shell_), "quietquill.quit")->trigger(); }), 0);
}

}  // namespace
}  // namespace qq
