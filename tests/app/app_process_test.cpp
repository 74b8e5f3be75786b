/*
 * Runs the built application as a separate process on an X11 display and checks its windows, exit
 * code and last error line. Windows are told apart by size: a tall one is the main window, one of
 * at most 64 by 64 is the tray icon. Starting a process does not wait for its windows, so the
 * tests poll with wait_until. Where the icon must be there from the beginning, TrayHost is started
 * before App.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QProcess>
#include <QProcessEnvironment>

#include "wait.h"
#include "x11_probe.h"

namespace qq {
namespace {

constexpr int kSmallestMainWindowSide = 700;

// Hidden windows are skipped. An empty result means not yet, which lets callers poll until a
// fitting window appears.
std::optional<test::X11Window> find_window(test::X11Probe& probe,
                                           const std::function<bool(const QRect&)>& fits) {
  for (const test::X11Window& window : probe.windows_of("quietquill")) {
    if (window.viewable && fits(window.geometry)) return window;
  }
  return std::nullopt;
}

// Only the height counts: a window of 1000 by 720 passes, a menu of 200 by 150 does not.
std::optional<test::X11Window> main_window(test::X11Probe& probe) {
  return find_window(probe, [](const QRect& r) { return r.height() >= kSmallestMainWindowSide; });
}

// The icon embedded in the tray host is the only small window of the application.
std::optional<test::X11Window> tray_icon(test::X11Probe& probe) {
  return find_window(probe, [](const QRect& r) { return r.width() <= 64 && r.height() <= 64; });
}

// Owns one run of the application. If an assertion ends a test early, the QProcess destructor
// kills the process, so no instance stays behind holding the shortcut.
class App {
 public:
  explicit App(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral(QQ_APP_PATH), {});
  }

  bool wait_for_end() {
    return test::wait_until([&] { return process_.state() == QProcess::NotRunning; });
  }
  // After a crash the exit code means nothing, so a normal exit is required first. Call it once
  // wait_for_end has succeeded.
  bool ended_with(int status) const {
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == status;
  }
  // Reading empties the buffer, so a second call does not see the same output. Trimming drops the
  // final newline, without which the last section would be empty.
  QString last_error_line() {
    return QString::fromUtf8(process_.readAllStandardError()).trimmed().section(u'\n', -1);
  }

 private:
  QProcess process_;
};

// trayer, holding the status area until the test ends.
class TrayHost {
 public:
  explicit TrayHost(test::X11Probe& probe) {
    process_.start(
        QStringLiteral("trayer"),
        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
         QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
         QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--heighttype"),
         QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("28")});
    // A running process is not enough: the tray is usable once a window owns the system tray
    // selection of screen 0. The result is kept because a constructor cannot use ASSERT macros;
    // the test asserts ready() instead.
    ready_ = test::wait_until(
        [&] { return probe.selection_owner("_NET_SYSTEM_TRAY_S0") != XCB_WINDOW_NONE; });
  }
  ~TrayHost() {
    // Waiting after the kill makes sure the selection is free before the next test starts its own
    // tray host.
    process_.kill();
    process_.waitForFinished();
  }

  bool ready() const { return ready_; }

 private:
  QProcess process_;
  bool ready_ = false;
};

bool run_xdotool(const QStringList& arguments) {
  const test::ToolRun run = test::run_tool(QStringLiteral("xdotool"), arguments);
  return run.finished && run.exit_code == 0;
}

TEST(App, EndsWithZeroWhicheverWayTheUserLeavesTakingTheTrayIconAlong) {
  test::X11Probe probe;
  ASSERT_TRUE(probe.connected());
  TrayHost tray_host(probe);
  ASSERT_TRUE(tray_host.ready());

  // Each leave function tells whether its action could be carried out; whether the application
  // then ended is checked in the loop.
  const struct {
    const char* name;
    std::function<bool(const test::X11Window& main, const test::X11Window& tray)> leave;
  } cases[] = {
      {"closing the main window",
       [&](const test::X11Window& main, const test::X11Window&) {
         probe.request_close(main.id);
         return true;
       }},
      {"Ctrl+Q in the main window",
       [&](const test::X11Window& main, const test::X11Window&) {
         probe.focus(main.id);
         // xdotool sends the keys to the focused window, so they are pressed only once the focus
         // has arrived.
         return test::wait_until([&] { return probe.input_focus() == main.id; }) &&
                run_xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")});
       }},
      {"Quit QuietQuill in the tray menu, opened with a left click",
       [&](const test::X11Window& main, const test::X11Window& tray) {
         const QString id = QString::number(tray.id);
         // The point 8, 8 counts from the corner of the tray window, so it does not matter where
         // the host placed the icon.
         const bool clicked = run_xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                                           id, QStringLiteral("8"), QStringLiteral("8"),
                                           QStringLiteral("click"), QStringLiteral("1")});
         // The menu is recognised as a visible window whose geometry differs from both known ones.
         // The keys must wait for it; in a newly opened menu, Up goes to the last entry.
         const bool menu_open = test::wait_until([&] {
           return find_window(
                      probe,
                      [&](const QRect& r) { return r != main.geometry && r != tray.geometry; })
               .has_value();
         });
         // The last entry is "Quit QuietQuill".
         return clicked && menu_open &&
                run_xdotool(
                    {QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh process, while the tray host is shared by them all.
    App app;
    std::optional<test::X11Window> main;
    std::optional<test::X11Window> tray;
    ASSERT_TRUE(test::wait_until([&] {
      main = main_window(probe);
      tray = tray_icon(probe);
      return main && tray;
    }));
    ASSERT_TRUE(c.leave(*main, *tray));
    ASSERT_TRUE(app.wait_for_end());
    EXPECT_TRUE(app.ended_with(0));
    EXPECT_TRUE(probe.windows_of("quietquill").empty());
  }
}

TEST(App, ASecondInstanceCannotTakeTheShortcutAndStopsWith101) {
  test::X11Probe probe;
  ASSERT_TRUE(probe.connected());
  TrayHost tray_host(probe);
  ASSERT_TRUE(tray_host.ready());
  App first;
  std::optional<test::X11Window> main;
  // The tray icon appears only after the shortcut is registered.
  ASSERT_TRUE(test::wait_until([&] {
    main = main_window(probe);
    return main && tray_icon(probe);
  }));

  // Started only after the first instance is seen to hold the shortcut; otherwise either of them
  // could win it.
  App second;
  ASSERT_TRUE(second.wait_for_end());
  EXPECT_TRUE(second.ended_with(101));
  EXPECT_EQ(second.last_error_line(),
            "error while running QuietQuill: the global shortcut CmdOrCtrl+Shift+KeyM cannot be "
            "registered: another application already uses it");

  // Counts the small windows of both instances together: 1 is the first one's icon, and 2 would
  // mean the second left one as well.
  std::size_t small_windows = 0;
  for (const test::X11Window& window : probe.windows_of("quietquill")) {
    small_windows += window.viewable && window.geometry.width() <= 64 ? 1 : 0;
  }
  EXPECT_EQ(small_windows, 1u);
  probe.request_close(main->id);
  ASSERT_TRUE(first.wait_for_end());
  EXPECT_TRUE(first.ended_with(0));
}

TEST(App, RunsWithoutATrayHostAndShowsItsIconWhenOneStarts) {
  test::X11Probe probe;
  ASSERT_TRUE(probe.connected());
  App app;
  ASSERT_TRUE(test::wait_until([&] { return main_window(probe).has_value(); }));
  // The host starts after the main window is up, so the icon has to appear in an application that
  // is already running.
  TrayHost tray_host(probe);
  ASSERT_TRUE(tray_host.ready());
  EXPECT_TRUE(test::wait_until([&] { return tray_icon(probe).has_value(); }));
  probe.request_close(main_window(probe)->id);
  ASSERT_TRUE(app.wait_for_end());
  EXPECT_TRUE(app.ended_with(0));
}

TEST(App, WithoutADisplayStopsWith101AndSaysWhy) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Without DISPLAY the xcb platform has nothing to connect to, and naming xcb keeps Qt from
  // choosing another platform. Only the start of the error line is compared, as the reason after
  // it is not fixed here.
  environment.remove(QStringLiteral("DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  App app(environment);
  ASSERT_TRUE(app.wait_for_end());
  EXPECT_TRUE(app.ended_with(101));
  EXPECT_TRUE(app.last_error_line().startsWith("error while running QuietQuill: "));
}

}  // namespace
}  // namespace qq
