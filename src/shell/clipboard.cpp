#include "shell/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace qq {

namespace {

QClipboard* system_clipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
             ? QGuiApplication::clipboard()
             : nullptr;
}

ShellError no_clipboard() {
  return {QStringLiteral("the system clipboard is not available")};
}

}  // namespace

std::variant<QString, ShellError> read_clipboard_text() {
  QClipboard* clipboard = system_clipboard();
  if (clipboard == nullptr) return no_clipboard();
  const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
  // hasText() would also accept a list of files, which is not text.
  if (data == nullptr || !data->hasFormat(QStringLiteral("text/plain"))) {
    return ShellError{QStringLiteral("the clipboard holds no text")};
  }
  return data->text();
}

std::optional<ShellError> write_clipboard_text(const QString& text) {
  QClipboard* clipboard = system_clipboard();
  if (clipboard == nullptr) return no_clipboard();
  clipboard->setText(text, QClipboard::Clipboard);
  return std::nullopt;
}

}  // namespace qq
