#include "shell/shell.h"

#include <QCoreApplication>
#include <QMenuBar>

#include "shell/app_menu.h"
#include "shell/menu_entries.h"

namespace qq {

Shell::Shell(AppContext context, std::unique_ptr<GlobalShortcut> shortcut)
    : context_(std::move(context)),
      shortcut_(std::move(shortcut)),
      window_(std::make_unique<MainWindow>(context_)) {
  build_app_menu(*window_->menuBar(), [this](const QString& id) { handle_menu_action(id); });
  connect(shortcut_.get(), &GlobalShortcut::pressed, this, &Shell::handle_shortcut);
}

Shell::~Shell() = default;

std::optional<ShellError> Shell::setup_app() {
  if (auto error = shortcut_->register_shortcut(kQuickCleanAccelerator)) return error;
  tray_ = setup_tray(context_.icon, [this](const QString& id) { handle_menu_action(id); });
  return std::nullopt;
}

void Shell::handle_menu_action(const QString& id) {
  if (id == kShowId) {
    show_main_window();
  } else if (id == kQuitId) {
    QCoreApplication::exit(0);
  } else if (id == kQuickCleanClipboardId) {
    request_quick_clean(QStringLiteral("menu"));
  }
}

void Shell::handle_shortcut() {
  request_quick_clean(QStringLiteral("shortcut"));
}

void Shell::show_main_window() {
  window_->show();
  window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->raise();
  window_->activateWindow();
}

void Shell::request_quick_clean(const QString& source) {
  show_main_window();
  emit quickCleanRequested(QuickCleanRequest{source, kQuickCleanAccelerator});
}

}  // namespace qq
