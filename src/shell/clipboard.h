#pragma once

#include <chrono>
#include <optional>
#include <variant>

#include <QString>

#include "shell/shell_error.h"

namespace qq {

// The clipboard's plain text exactly as stored, or why there is none.
std::variant<QString, ShellError> read_clipboard_text();

// Replaces the whole clipboard by one plain-text item.
std::optional<ShellError> write_clipboard_text(const QString& text);

// Replaces the whole clipboard by text holding original values, marked as concealed so that
// clipboard managers, history and cloud clipboards keep no copy. When `clear_after` is positive
// the clipboard is emptied that long afterwards, unless it holds something else by then.
std::optional<ShellError> write_sensitive_clipboard_text(const QString& text,
                                                         std::chrono::milliseconds clear_after);

}  // namespace qq
