#pragma once

#include <optional>
#include <variant>

#include <QString>

#include "shell/shell_error.h"

namespace qq {

// The clipboard's plain text exactly as stored, or why there is none.
std::variant<QString, ShellError> read_clipboard_text();

// Replaces the whole clipboard by one plain-text item.
std::optional<ShellError> write_clipboard_text(const QString& text);

}  // namespace qq
