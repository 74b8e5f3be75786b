#include "shell/menu_entries.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace qq {

namespace {

struct MenuEntry {
  MenuAction action;
  QString id;
  QString label;
  QKeySequence accelerator;
  QAction::MenuRole mac_role;
};

// Qt::CTRL is the Command key on macOS.
// An entry without id is the separator.
const MenuEntry kEntries[] = {
    {MenuAction::QuickCleanClipboard, QStringLiteral("quietquill.quick_clean_clipboard"),
     QStringLiteral("Clean Clipboard"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
     QAction::ApplicationSpecificRole},
    {MenuAction::Show, QStringLiteral("quietquill.show"), QStringLiteral("Show QuietQuill"),
     QKeySequence(), QAction::ApplicationSpecificRole},
    {},
    {MenuAction::Quit, QStringLiteral("quietquill.quit"), QStringLiteral("Quit QuietQuill"),
     QKeySequence(Qt::CTRL | Qt::Key_Q), QAction::QuitRole},
};

}  // namespace

void add_menu_entries(QMenu& menu, const std::function<void(MenuAction)>& on_action) {
  for (const MenuEntry& entry : kEntries) {
    if (entry.id.isEmpty()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(entry.label);
    action->setObjectName(entry.id);
    action->setShortcut(entry.accelerator);
    // Elsewhere no role, so no label is ever moved by Qt's text heuristics.
#ifdef Q_OS_MACOS
    action->setMenuRole(entry.mac_role);
#else
    action->setMenuRole(QAction::NoRole);
#endif
    QObject::connect(action, &QAction::triggered, &menu,
                     [on_action, chosen = entry.action] { on_action(chosen); });
  }
}

}  // namespace qq
