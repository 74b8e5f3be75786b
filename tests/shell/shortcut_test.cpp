/*
 * Presses the real key combination through xdotool on an X server while another client's window
 * has the focus, and expects one clean request and the window back in front with the focus. Each
 * case first minimises the window and moves the focus away, with the probe standing in for a
 * window manager, and only then sends the keys.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "shell/shell.h"
#include "test_context.h"
#include "wait.h"
#include "x11_probe.h"

namespace qq {
namespace {

TEST(GlobalShortcut, OnePressFromAnotherApplicationBringsTheWindowBackAndAsksOnce) {
  Shell shell(test::test_context(), make_global_shortcut());
  MainWindow& window = shell.main_window();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_EQ(shell.setup_app(), std::nullopt);
  const auto main_id = static_cast<xcb_window_t>(window.winId());

  test::X11Probe probe;
  ASSERT_TRUE(probe.connected());
  const xcb_window_t other = probe.open_focused_window();

  const struct {
    const char* name;
    QStringList keys;
  } cases[] = {
      {"tap", {"key", "ctrl+shift+m"}},
      // Pressing a key that is already down is how the server repeats it.
      {"held with repeats",
       {"keydown", "ctrl+shift+m", "keydown", "m", "keydown", "m", "sleep", "1", "keyup", "m",
        "keyup", "shift+ctrl"}},
      {"caps lock on", {"key", "Caps_Lock", "key", "ctrl+shift+m", "key", "Caps_Lock"}},
      {"num lock on", {"key", "Num_Lock", "key", "ctrl+shift+m", "key", "Num_Lock"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window.showMinimized();
    // The window is unmapped only when the probe serves the request, so each poll has to serve
    // before it looks.
    ASSERT_TRUE(test::wait_until([&] {
      probe.serve_iconify_requests();
      return !probe.window(main_id).viewable;
    }));
    // With the focus elsewhere, the keys can reach the app only as a global shortcut.
    probe.focus(other);
    ASSERT_TRUE(test::wait_until([&] { return probe.input_focus() == other; }));
    // A new spy for each case starts the count at zero.
    QSignalSpy requests(&shell, &Shell::quickCleanRequested);

    const test::ToolRun xdotool = test::run_tool(QStringLiteral("xdotool"), c.keys);
    ASSERT_TRUE(xdotool.finished && xdotool.exit_code == 0) << xdotool.err.toStdString();
    ASSERT_TRUE(test::wait_until([&] { return requests.size() > 0; }));
    // Whatever else the keys caused has reached this process by now.
    QTest::qWait(300);

    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0][0].value<QuickCleanRequest>(),
              (QuickCleanRequest{QuickCleanRequest::Source::Shortcut, "CmdOrCtrl+Shift+KeyM"}));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(test::wait_until(
        [&] { return probe.window(main_id).viewable && probe.input_focus() == main_id; }));
  }
}

}  // namespace
}  // namespace qq
