#pragma once

#include <memory>

#include "app/desktop_platform.h"
#include "shell/app_context.h"
#include "shell/global_shortcut.h"
#include "shell/shell.h"
#include "storage/key_value_store.h"
#include "ui/interface_language.h"
#include "ui/views/file_chooser.h"
#include "ui/window_hooks.h"
#include "ui/workspace.h"

namespace qq {

// The running desktop application: the shell with its window, tray and shortcut, and the one
// workspace, wired together. Start-up shows the window and runs the shell's set-up.
class DesktopApp {
 public:
  DesktopApp(AppContext context, std::unique_ptr<GlobalShortcut> shortcut,
             std::unique_ptr<KeyValueStore> store, Workspace::Options options = {});
  ~DesktopApp();

  Shell& shell() { return shell_; }
  Workspace& workspace() { return workspace_; }
  // The widget that draws the workspace inside the main window.
  QWidget& view() { return *view_; }

 private:
  std::unique_ptr<KeyValueStore> store_;
  Shell shell_;
  DesktopPlatform platform_;
  Workspace workspace_;
  InterfaceLanguage language_;
  WindowHooks hooks_;
  DialogFileChooser chooser_;
  QWidget* view_;
};

}  // namespace qq
