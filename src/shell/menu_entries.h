#pragma once

#include <functional>

#include <QString>

class QMenu;

namespace qq {

inline const QString kQuickCleanClipboardId = QStringLiteral("quietquill.quick_clean_clipboard");
inline const QString kShowId = QStringLiteral("quietquill.show");
inline const QString kQuitId = QStringLiteral("quietquill.quit");

// Appends "Clean Clipboard", "Show QuietQuill", a separator and "Quit QuietQuill" to the
// menu, labelled in the installed language and relabelled when it changes. Each action carries
// its id in data() and reports it to on_action when triggered.
void add_menu_entries(QMenu& menu, const std::function<void(const QString&)>& on_action);

}  // namespace qq
