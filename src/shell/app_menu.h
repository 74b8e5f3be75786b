#pragma once

#include <functional>

#include "shell/menu_entries.h"

class QMenuBar;

namespace qq {

// Fills the menu bar with its single menu "QuietQuill"; on macOS that is the application menu.
void build_app_menu(QMenuBar& bar, const std::function<void(MenuAction)>& on_action);

}  // namespace qq
