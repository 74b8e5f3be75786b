#pragma once

#include <QMetaType>
#include <QString>

namespace qq {

// The accelerator text of the global shortcut, also carried by every quick-clean request.
inline const QString kQuickCleanAccelerator = QStringLiteral("CmdOrCtrl+Shift+KeyM");

// What the shell asks of the workspace when the user wants the clipboard cleaned.
struct QuickCleanRequest {
  // How the user asked: the global shortcut, or "Clean Clipboard" in a menu.
  enum class Source { Shortcut, Menu };

  Source source = Source::Menu;
  QString shortcut;  // always the global shortcut's accelerator text

  friend bool operator==(const QuickCleanRequest&, const QuickCleanRequest&) = default;
};

}  // namespace qq

Q_DECLARE_METATYPE(qq::QuickCleanRequest)
