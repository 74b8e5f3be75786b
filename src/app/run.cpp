#include "app/run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QApplication>

#include "app/app_context.h"
#include "app/desktop_app.h"
#include "app/settings_file_store.h"
#include "shell/shell.h"
#include "shell/shortcut_route.h"
#include "storage/process_protection.h"

namespace qq {

namespace {

constexpr int kStartUpFailure = 101;

QtMessageHandler g_previous_handler = nullptr;

void fail(const QString& message) {
  std::fprintf(stderr, "error while running QuietQuill: %s\n", qPrintable(message));
}

// Qt ends the process on a fatal error such as a display it cannot open; during start-up
// that becomes the one-line start-up failure instead.
void start_up_message_handler(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
  if (type != QtFatalMsg) {
    g_previous_handler(type, context, message);
    return;
  }
  fail(message.section(u'\n', 0, 0));
  std::_Exit(kStartUpFailure);
}

// Every Linux route but the portal's grabs the key through X11, so Qt runs on xcb (through
// XWayland on a Wayland session). The portal's shortcut works on any platform: Qt runs on
// Wayland natively, or through XWayland where its Wayland plugin is missing.
void choose_platform(ShortcutRoute route) {
#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  qputenv("QT_QPA_PLATFORM", route == ShortcutRoute::Portal ? "wayland;xcb" : "xcb");
#else
  Q_UNUSED(route);
#endif
}

}  // namespace

int run(int argc, char** argv) {
  // Before any passphrase or original value is in memory.
  protectProcessMemory();
  const ShortcutRoute route = choose_shortcut_route();
  choose_platform(route);
  g_previous_handler = qInstallMessageHandler(start_up_message_handler);
  QApplication app(argc, argv);
  const AppContext context = make_app_context();
  QApplication::setApplicationName(context.product_name);
  QApplication::setApplicationVersion(context.version);
  QApplication::setDesktopFileName(context.identifier);

  DesktopApp desktop(context, make_global_shortcut(route), std::make_unique<SettingsFileStore>());
  Shell& shell = desktop.shell();
  shell.main_window().show();
  // A grab refused by the system is a start-up failure; an absent or declining portal is not,
  // and the shell reports it as a notice instead.
  if (const auto error = shell.setup_app()) {
    fail(error->message);
    return kStartUpFailure;
  }
  if (route == ShortcutRoute::XWayland) shell.show_shortcut_notice(kShortcutOnlyInX11Notice);
  qInstallMessageHandler(g_previous_handler);
  return QApplication::exec();
}

}  // namespace qq
