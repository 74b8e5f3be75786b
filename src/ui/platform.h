#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace qq {

// A question asked before an action that deletes what the user may still want; the texts are
// already in the window's language.
struct Confirmation {
  QString question;
  QString detail;
  // The button that goes ahead, and the one that does not.
  QString action;
  QString cancel;
};

// What the workspace needs from the desktop around it. The app passes the shell's clipboard
// and a save dialog; tests pass fakes.
class WorkspacePlatform {
 public:
  virtual ~WorkspacePlatform() = default;
  // The clipboard's text, or nothing when it cannot be read.
  virtual std::optional<std::u16string> readClipboard() = 0;
  virtual bool writeClipboard(std::u16string_view text) = 0;
  // Text holding original values: offered as concealed from clipboard history and managers, and
  // cleared after `clearAfter` (zero: kept) unless the clipboard holds something else by then.
  virtual bool writeSensitiveClipboard(std::u16string_view text,
                                       std::chrono::milliseconds clearAfter) = 0;
  // Where to save an exported file offered under this name; nothing when the user cancels.
  virtual std::optional<QString> chooseExportPath(const QString& fileName,
                                                  const QString& mediaType) = 0;
  // True when the user goes ahead.
  virtual bool confirm(const Confirmation& confirmation) = 0;
};

}  // namespace qq
