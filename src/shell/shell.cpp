#include "shell/shell.h"

#include <QCoreApplication>
#include <QMenuBar>

#include "shell/app_menu.h"

namespace qq {

Shell::Shell(AppContext context, std::unique_ptr<GlobalShortcut> shortcut)
    : context_(std::move(context)),
      shortcut_(std::move(shortcut)),
      window_(std::make_unique<MainWindow>(context_)) {
  build_app_menu(*window_->menuBar(), [this](MenuAction action) { handle_menu_action(action); });
  connect(shortcut_.get(), &GlobalShortcut::pressed, this, &Shell::handle_shortcut);
}

Shell::~Shell() = default;

std::optional<ShellError> Shell::setup_app() {
  if (auto error = shortcut_->register_shortcut(kQuickCleanAccelerator)) return error;
  tray_ = setup_tray(context_.icon, [this](MenuAction action) { handle_menu_action(action); });
  return std::nullopt;
}

void Shell::handle_menu_action(MenuAction action) {
  switch (action) {
    case MenuAction::QuickCleanClipboard:
      request_quick_clean(QuickCleanRequest::Source::Menu);
      break;
    case MenuAction::Show:
      show_main_window();
      break;
    case MenuAction::Quit:
      QCoreApplication::exit(0);
      break;
  }
}

void Shell::handle_shortcut() {
  request_quick_clean(QuickCleanRequest::Source::Shortcut);
}

void Shell::show_main_window() {
  window_->show();
  window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->raise();
  window_->activateWindow();
}

void Shell::request_quick_clean(QuickCleanRequest::Source source) {
  show_main_window();
  emit quickCleanRequested(QuickCleanRequest{source, kQuickCleanAccelerator});
}

}  // namespace qq
