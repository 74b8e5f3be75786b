#include "app/run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QApplication>

#include "app/app_context.h"
#include "app/desktop_app.h"
#include "app/settings_file_store.h"
#include "shell/shell.h"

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

void prefer_x11() {
#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
  // The global shortcut needs X11; on a Wayland session the app runs through XWayland.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
#endif
}

}  // namespace

int run(int argc, char** argv) {
  prefer_x11();
  g_previous_handler = qInstallMessageHandler(start_up_message_handler);
  QApplication app(argc, argv);
  const AppContext context = make_app_context();
  QApplication::setApplicationName(context.product_name);
  QApplication::setApplicationVersion(context.version);
  QApplication::setDesktopFileName(context.identifier);

  DesktopApp desktop(context, make_global_shortcut(), std::make_unique<SettingsFileStore>());
  Shell& shell = desktop.shell();
  shell.main_window().show();
  if (const auto error = shell.setup_app()) {
    fail(error->message);
    return kStartUpFailure;
  }
  qInstallMessageHandler(g_previous_handler);
  return QApplication::exec();
}

}  // namespace qq
