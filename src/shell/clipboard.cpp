#include "shell/clipboard.h"

#include <cstdint>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include "shell/concealed_clipboard.h"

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

// Counts our writes, so a pending clear knows whether a later write replaced its text.
std::uint64_t clipboard_writes = 0;

void clear_later(QClipboard* clipboard, const QString& text,
                 std::chrono::milliseconds clear_after) {
  QTimer::singleShot(clear_after, clipboard, [clipboard, text, write = clipboard_writes] {
    if (write != clipboard_writes) return;
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    // Another application may have put the very same text there since; only our marked copy
    // goes.
    if (data == nullptr || !is_concealed(*data) || data->text() != text) return;
    clipboard->clear(QClipboard::Clipboard);
  });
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
  ++clipboard_writes;
  clipboard->setText(text, QClipboard::Clipboard);
  return std::nullopt;
}

std::optional<ShellError> write_sensitive_clipboard_text(const QString& text,
                                                         std::chrono::milliseconds clear_after) {
  QClipboard* clipboard = system_clipboard();
  if (clipboard == nullptr) return no_clipboard();
  ++clipboard_writes;
  auto* data = new QMimeData;
  data->setText(text);
  add_concealed_marks(*data);
  clipboard->setMimeData(data, QClipboard::Clipboard);
#ifdef Q_OS_MACOS
  conceal_pasteboard_item();
#endif
  if (clear_after > std::chrono::milliseconds::zero()) clear_later(clipboard, text, clear_after);
  return std::nullopt;
}

}  // namespace qq
