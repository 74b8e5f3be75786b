/*
 * Joins the main window, the global shortcut and the tray, and turns their events into window
 * changes or a quickCleanRequested signal. Entries of both menus arrive in handle_menu_action and
 * key presses in handle_shortcut; the two ways to ask for a clean meet in request_quick_clean. The
 * constructor connects the shortcut's signals, and setup_app registers it afterwards, so reports
 * made during registration already have a receiver.
 */
#include "shell/shell.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QStatusBar>

#include "shell/app_menu.h"

namespace qq {

namespace {

// Long enough to be read after start-up; the tooltip keeps the notice afterwards.
constexpr int kNoticeMilliseconds = 30000;

}  // namespace

Shell::Shell(AppContext context, std::unique_ptr<GlobalShortcut> shortcut)
    : context_(std::move(context)),
      shortcut_(std::move(shortcut)),
      window_(std::make_unique<MainWindow>(context_)) {
  build_app_menu(*window_->menuBar(), [this](MenuAction action) { handle_menu_action(action); });
  connect(shortcut_.get(), &GlobalShortcut::pressed, this, &Shell::handle_shortcut);
  connect(shortcut_.get(), &GlobalShortcut::unavailable, this, [this](const QString& reason) {
    qWarning("The global shortcut is unavailable: %s", qPrintable(reason));
    show_shortcut_notice(kShortcutUnavailableNotice);
  });
}

Shell::~Shell() = default;

std::optional<ShellError> Shell::setup_app() {
  if (auto error = shortcut_->register_shortcut(kQuickCleanAccelerator)) return error;
  tray_ = setup_tray(context_.icon, [this](MenuAction action) { handle_menu_action(action); });
  // setup_tray writes a plain tooltip, so a notice that came before the tray existed is put there
  // now.
  show_notice_in_tray();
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
  // Clears just the minimised bit, so a maximised window comes back maximised.
  window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->raise();
  window_->activateWindow();
}

void Shell::request_quick_clean(QuickCleanRequest::Source source) {
  show_main_window();
  emit quickCleanRequested(QuickCleanRequest{source, kQuickCleanAccelerator});
}

void Shell::show_shortcut_notice(const char* notice) {
  // Returning here also keeps the messageChanged connection below from being made twice.
  if (!notice_.isEmpty()) return;
  notice_ = QCoreApplication::translate("ShortcutNotice", notice);
  show_notice_in_tray();
  // The bar is there only while it speaks.
  QStatusBar* bar = window_->statusBar();
  // The message becomes empty when the timeout of showMessage runs out, and that hides the bar.
  connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& message) {
    if (message.isEmpty()) bar->hide();
  });
  bar->show();
  bar->showMessage(notice_, kNoticeMilliseconds);
}

void Shell::show_notice_in_tray() {
  if (tray_.icon == nullptr || notice_.isEmpty()) return;
  tray_.icon->setToolTip(context_.product_name + u'\n' + notice_);
}

}  // namespace qq
