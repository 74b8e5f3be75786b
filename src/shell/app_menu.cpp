/*
 * Puts one menu on the bar and leaves its entries to add_menu_entries.
 */
#include "shell/app_menu.h"

#include <QMenu>
#include <QMenuBar>

namespace qq {

void build_app_menu(QMenuBar& bar, const std::function<void(MenuAction)>& on_action) {
  QMenu* menu = bar.addMenu(QStringLiteral("QuietQuill"));
  add_menu_entries(*menu, on_action);
}

}  // namespace qq
