/*
 * Checks the global shortcut that goes through the desktop portal: how an accelerator becomes a
 * trigger string, how the environment and the portal's answer choose a route, and what the shell
 * does when binding succeeds or fails. A fake portal runs as a child process; it prints a line for
 * each call the tests look for and takes commands on its standard input. Its lines are consumed in
 * order, so a test must wait for calls in the order the app makes them. The portal has to be ready
 * before the Shell is set up, and it outlives the Shell wherever the closing of the session is
 * checked.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "shell/portal_global_shortcut.h"
#include "shell/shell.h"
#include "shell/shortcut_route.h"
#include "test_context.h"
#include "wait.h"

namespace qq {
namespace {

using Fields = QMap<QString, QString>;

// The fake desktop portal (fake_portal.cpp) as a process on this test's private session bus.
class FakePortal {
 public:
  // Blocks until the portal prints its ready line. Only standard error is forwarded, so standard
  // output stays readable here as the record of calls. A program that cannot start ends the wait
  // early and leaves ready() false.
  explicit FakePortal(const QStringList& options = {}) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(QQ_FAKE_PORTAL_PATH), options);
    ready_ = wait_for(QStringLiteral("ready")).has_value();
  }
  ~FakePortal() {
    // The end of its input tells the portal to finish; it is killed only if it is still running
    // five seconds later.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) process_.kill();
  }

  bool ready() const { return ready_; }

  // The fields of the next line the portal prints for the call, once it comes.
  std::optional<Fields> wait_for(const QString& call) {
    // Lines for other calls are read and dropped on the way, so waiting for a later call loses the
    // earlier ones. The result stays empty if the portal exits or the wait times out.
    std::optional<Fields> found;
    test::wait_until([&] {
      // Stops at the first match, which leaves later lines buffered for the next wait_for.
      while (!found && process_.canReadLine()) {
        // Drops the newline and splits at tabs: a line "Close", tab, "session=/s" becomes the
        // words "Close" and "session=/s".
        const QStringList words = QString::fromUtf8(process_.readLine()).chopped(1).split(u'\t');
        if (words[0] != call) continue;
        Fields fields;
        for (const QString& word : words.mid(1)) {
          // Splits at the first equals sign only, so "k=a=b" gives the key "k" and the value
          // "a=b".
          fields.insert(word.section(u'=', 0, 0), word.section(u'=', 1));
        }
        found = fields;
      }
      // The process state is looked at after the reading, so lines printed just before the portal
      // exited still count.
      return found.has_value() || process_.state() == QProcess::NotRunning;
    });
    return found;
  }

  // The write is buffered and goes out while Qt events are served, so a command needs a wait after
  // it to reach the portal.
  void send(const QString& command) { process_.write((command + u'\n').toUtf8()); }

 private:
  QProcess process_;
  bool ready_ = false;
};

// D-Bus allows only these characters in an element of an object path, and no empty element. The
// portal builds request and session paths from the tokens, so a token with a hyphen, for example,
// would not do.
bool is_object_path_element(const QString& text) {
  static const QRegularExpression element(QStringLiteral("^[A-Za-z0-9_]+$"));
  return element.match(text).hasMatch();
}

TEST(PortalTrigger, WritesTheAcceleratorAsAnXkbTrigger) {
  // The modifiers come out in a fixed order, whatever order they were written in: Shift+Option
  // gives ALT+SHIFT. The last case names the key as "M" instead of the code "KeyM" and has no
  // trigger.
  const struct {
    const char* accelerator;
    std::optional<QString> trigger;
  } cases[] = {
      {"CmdOrCtrl+Shift+KeyM", QStringLiteral("CTRL+SHIFT+m")},
      {"Control+Alt+KeyA", QStringLiteral("CTRL+ALT+a")},
      {"Shift+Option+KeyZ", QStringLiteral("ALT+SHIFT+z")},
      {"CmdOrCtrl+Shift+M", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accelerator);
    EXPECT_EQ(portal_trigger(QString::fromUtf8(c.accelerator)), c.trigger);
  }
}

TEST(ShortcutRoute, WaylandTakesThePortalWhenItOffersShortcutsAndXWaylandOtherwise) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    bool portal_offers_shortcuts;
    ShortcutRoute route;
    // Whether the portal may be asked at all: an X11 session, or Qt told to use xcb, settles the
    // route without it.
    bool portal_asked;
  } cases[] = {
      {"X11 session",
       {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}},
       true,
       ShortcutRoute::Native,
       false},
      {"Wayland display with the portal",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}},
       true,
       ShortcutRoute::Portal,
       true},
      {"Wayland session type with the portal",
       {{"XDG_SESSION_TYPE", "wayland"}},
       true,
       ShortcutRoute::Portal,
       true},
      {"Wayland without the portal",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}},
       false,
       ShortcutRoute::XWayland,
       true},
      {"Wayland with Qt told to use X11",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "xcb"}},
       true,
       ShortcutRoute::XWayland,
       false},
      {"Wayland with Qt told to use Wayland",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}},
       true,
       ShortcutRoute::Portal,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts empty, so the variables of the machine running the test have no influence on the
    // route.
    QProcessEnvironment environment;
    for (const auto& [name, value] : c.environment) {
      environment.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    }
    bool asked = false;
    const auto portal = [&] {
      asked = true;
      return c.portal_offers_shortcuts;
    };
    EXPECT_EQ(choose_shortcut_route(environment, portal), c.route);
    EXPECT_EQ(asked, c.portal_asked);
  }
}

TEST(ShortcutRoute, AsksTheSessionBusWhetherThePortalOffersShortcuts) {
  QProcessEnvironment wayland;
  wayland.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
  // Asks afresh on each call, so the same environment gives another route as the portal on the bus
  // changes.
  const auto route = [&] {
    return choose_shortcut_route(wayland, global_shortcuts_portal_available);
  };

  EXPECT_EQ(route(), ShortcutRoute::XWayland) << "no portal on the bus";
  {
    // The inner scope ends this portal before the full one starts on the same bus.
    FakePortal portal({QStringLiteral("--without-shortcuts")});
    ASSERT_TRUE(portal.ready());
    EXPECT_EQ(route(), ShortcutRoute::XWayland) << "a portal without GlobalShortcuts";
  }
  FakePortal portal;
  ASSERT_TRUE(portal.ready());
  EXPECT_EQ(route(), ShortcutRoute::Portal);
}

TEST(PortalShortcut, BindsQuickCleanAndEachActivationAsksForOneQuickClean) {
  FakePortal portal;
  ASSERT_TRUE(portal.ready());
  // The desktop file name belongs to the whole application and not to this shell, so it is cleared
  // again after setup_app.
  QGuiApplication::setDesktopFileName(QStringLiteral("test.quietquill.Shell"));
  auto shell = std::make_unique<Shell>(test::test_context(), make_portal_global_shortcut());
  QSignalSpy requests(shell.get(), &Shell::quickCleanRequested);
  ASSERT_EQ(shell->setup_app(), std::nullopt);
  QGuiApplication::setDesktopFileName({});

  // The app names itself by its desktop file before anything else.
  const auto registered = portal.wait_for(QStringLiteral("Register"));
  ASSERT_TRUE(registered.has_value());
  EXPECT_EQ(registered->value("app_id"), "test.quietquill.Shell");
  const auto created = portal.wait_for(QStringLiteral("CreateSession"));
  ASSERT_TRUE(created.has_value());
  EXPECT_TRUE(is_object_path_element(created->value("handle_token")));
  EXPECT_TRUE(is_object_path_element(created->value("session_handle_token")));

  const auto bound = portal.wait_for(QStringLiteral("BindShortcuts"));
  ASSERT_TRUE(bound.has_value());
  // The shortcut must be bound in the session that CreateSession opened, not in another one.
  EXPECT_EQ(bound->value("session"), created->value("session"));
  EXPECT_TRUE(is_object_path_element(bound->value("handle_token")));
  // The token is part of the path on which a request is answered, so two requests with one token
  // could not be told apart.
  EXPECT_NE(bound->value("handle_token"), created->value("handle_token"));
  EXPECT_EQ(bound->value("count"), "1");
  EXPECT_EQ(bound->value("id"), "quick-clean");
  EXPECT_EQ(bound->value("description"), "Clean the clipboard");
  // The trigger form of CmdOrCtrl+Shift+KeyM, the accelerator that the requests carry further
  // down.
  EXPECT_EQ(bound->value("preferred_trigger"), "CTRL+SHIFT+m");

  // Minimised first, so the check after the activation shows that the shortcut brings the window
  // back.
  shell->main_window().showMinimized();
  portal.send(QStringLiteral("activate quick-clean"));
  ASSERT_TRUE(test::wait_until([&] { return requests.size() == 1; }));
  EXPECT_FALSE(shell->main_window().isMinimized());

  // Only an activation of this session's own shortcut counts; the last one shows when the
  // ones before it have arrived.
  for (const char* command : {"deactivate quick-clean", "activate another-shortcut",
                              "activate-elsewhere quick-clean", "activate quick-clean"}) {
    portal.send(QString::fromUtf8(command));
  }
  // Waits for at least two, so that a surplus request does not run into the timeout. One request
  // came from the first activation and one from the last command; the pause gives extra ones time
  // to show before the exact count.
  ASSERT_TRUE(test::wait_until([&] { return requests.size() >= 2; }));
  QTest::qWait(200);
  ASSERT_EQ(requests.size(), 2);
  for (const QList<QVariant>& request : requests) {
    EXPECT_EQ(request[0].value<QuickCleanRequest>(),
              (QuickCleanRequest{QuickCleanRequest::Source::Shortcut, "CmdOrCtrl+Shift+KeyM"}));
  }
  EXPECT_TRUE(shell->shortcut_notice().isEmpty());

  // Destroying the shell must close the portal session. The portal is still running here and can
  // report the call.
  shell.reset();
  const auto closed = portal.wait_for(QStringLiteral("Close"));
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ(closed->value("session"), created->value("session"));
}

TEST(PortalShortcut, WithoutABoundShortcutTheAppRunsOnAndSaysSoOnce) {
  const struct {
    const char* name;
    std::optional<QStringList> portal_options;  // none: no portal on the bus
    const char* last_call;                      // what the portal hears before it refuses
    bool session_left_open;                     // then the app closes it
  } cases[] = {
      {"no portal", std::nullopt, "", false},
      {"the user declines the session", QStringList{"--create-response", "1"}, "CreateSession",
       false},
      {"the user declines the shortcut", QStringList{"--bind-response", "1"}, "BindShortcuts",
       true},
      {"the portal ends the request", QStringList{"--bind-response", "2"}, "BindShortcuts", true},
      {"BindShortcuts fails", QStringList{"--bind-error"}, "BindShortcuts", true},
      {"the user binds nothing", QStringList{"--bind-nothing"}, "BindShortcuts", true},
      {"the portal closes the session", QStringList{"--close-after-bind"}, "BindShortcuts", false},
  };
  const QString notice = QString::fromUtf8(kShortcutUnavailableNotice);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made before the Shell in each round and therefore destroyed after it, so the Shell has its
    // portal to the end.
    std::optional<FakePortal> portal;
    if (c.portal_options) {
      portal.emplace(*c.portal_options);
      ASSERT_TRUE(portal->ready());
    }
    Shell shell(test::test_context(), make_portal_global_shortcut());
    QStatusBar& bar = *shell.main_window().statusBar();
    // Attached before setup_app, so that the first notice is counted too.
    QSignalSpy messages(&bar, &QStatusBar::messageChanged);
    // A status bar counts as visible only while its window is shown.
    shell.main_window().show();
    ASSERT_EQ(shell.setup_app(), std::nullopt);
    ASSERT_NE(shell.tray_icon(), nullptr);

    // Setup succeeds even without a shortcut; the failure arrives later, as a notice, while events
    // are served.
    ASSERT_TRUE(test::wait_until([&] { return !shell.shortcut_notice().isEmpty(); }));
    if (portal) {
      EXPECT_TRUE(portal->wait_for(QString::fromUtf8(c.last_call)).has_value());
      if (c.session_left_open) {
        // The Shell still exists at this point, so this Close answers the failed binding and does
        // not come from its destructor.
        EXPECT_TRUE(portal->wait_for(QStringLiteral("Close")).has_value());
      }
    }
    EXPECT_EQ(shell.shortcut_notice(), notice);
    EXPECT_EQ(bar.currentMessage(), notice);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(shell.tray_icon()->toolTip(), "QuietQuill\n" + notice);

    // A later notice does not repeat or replace the first.
    shell.show_shortcut_notice(kShortcutOnlyInX11Notice);
    QTest::qWait(100);
    EXPECT_EQ(shell.shortcut_notice(), notice);
    // One message in all: the second notice did not even change the bar for a moment.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0][0].toString(), notice);
  }
}

}  // namespace
}  // namespace qq
