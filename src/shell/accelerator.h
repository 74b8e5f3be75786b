#pragma once

#include <variant>

#include <QString>

#include "shell/shell_error.h"

namespace qq {

// A parsed accelerator such as "CmdOrCtrl+Shift+KeyM": modifiers and one letter key.
struct Accelerator {
  bool command_or_control = false;  // Command on macOS, Control elsewhere
  bool control = false;
  bool shift = false;
  bool alt = false;
  char letter = 'A';  // 'A' to 'Z', the key in that position of a US keyboard

  friend bool operator==(const Accelerator&, const Accelerator&) = default;
};

std::variant<Accelerator, ShellError> parse_accelerator(const QString& text);

}  // namespace qq
