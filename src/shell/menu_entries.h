#pragma once

#include <functional>

class QMenu;

namespace qq {

// What an entry of the application menu or the tray menu asks for.
enum class MenuAction { QuickCleanClipboard, Show, Quit };

// Appends "Clean Clipboard", "Show QuietQuill", a separator and "Quit QuietQuill" to the
// menu, labelled in the installed language and relabelled when it changes. Each action is named
// after its id ("quietquill.show", ...) and reports its MenuAction to on_action when triggered.
void add_menu_entries(QMenu& menu, const std::function<void(MenuAction)>& on_action);

}  // namespace qq
