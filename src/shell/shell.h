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

// The shortcut was refused or failed where only the portal could have registered it.
inline constexpr char kShortcutUnavailableNotice[] = QT_TRANSLATE_NOOP(
    "ShortcutNotice",
    "The global shortcut is unavailable here; use Clean Clipboard in the tray menu or the "
    "QuietQuill menu.");
// A Wayland session without the portal: the X11 grab sees keys only in X11 windows.
inline constexpr char kShortcutOnlyInX11Notice[] = QT_TRANSLATE_NOOP(
    "ShortcutNotice",
    "Ctrl+Shift+M works only while an X11 window has the keyboard focus; elsewhere use Clean "
    "Clipboard in the tray menu or the QuietQuill menu.");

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
  // Tells the user that the global shortcut does not reach the app everywhere: for a while in
  // the window's status bar and for good in the tray icon's tooltip. Only the first notice of
  // a run is shown. The texts are kShortcut*Notice.
  void show_shortcut_notice(const char* notice);
  // The notice shown, translated; empty while none was.
  const QString& shortcut_notice() const { return notice_; }

 signals:
  void quickCleanRequested(const qq::QuickCleanRequest& request);

 private:
  // Called once per press of the global shortcut.
  void handle_shortcut();
  void show_notice_in_tray();

  AppContext context_;
  std::unique_ptr<GlobalShortcut> shortcut_;
  std::unique_ptr<MainWindow> window_;
  Tray tray_;
  QString notice_;
};

}  // namespace qq
