#pragma once

#include <functional>

#include <QString>

class QMenuBar;

namespace qq {

// Fills the menu bar with its single menu "QuietQuill"; on macOS that is the application menu.
void build_app_menu(QMenuBar& bar, const std::function<void(const QString&)>& on_action);

}  // namespace qq
