#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "shell/app_context.h"
#include "shell/global_shortcut.h"
#include "shell/main_window.h"
#include "shell/menu_entries.h"
#include "shell/quick_clean_request.h"
#include "shell/shell_error.h"
#include "shell/tray.h"

namespace qq {

// The running application: the main window with its menu, the global shortcut and the tray.
// The workspace connects to quickCleanRequested and calls the clipboard functions.
class Shell : public QObject {
  Q_OBJECT

 public:
  Shell(AppContext context, std::unique_ptr<GlobalShortcut> shortcut);
  ~Shell() override;

  MainWindow& main_window() { return *window_; }
  // Null until setup_app has built the tray.
  QSystemTrayIcon* tray_icon() const { return tray_.icon.get(); }

  // Registers the global shortcut, then builds the tray. A refused shortcut leaves no tray.
  std::optional<ShellError> setup_app();

  // Runs the action of a menu entry.
  void handle_menu_action(MenuAction action);
  // Shows, unminimises, raises and focuses the main window.
  void show_main_window();
  // Brings the main window to the front, then asks the workspace for a quick clean.
  void request_quick_clean(QuickCleanRequest::Source source);

 signals:
  void quickCleanRequested(const qq::QuickCleanRequest& request);

 private:
  // Called once per press of the global shortcut.
  void handle_shortcut();

  AppContext context_;
  std::unique_ptr<GlobalShortcut> shortcut_;
  std::unique_ptr<MainWindow> window_;
  Tray tray_;
};

}  // namespace qq
