/*
 * A GlobalShortcut that registers nothing with the system: it records the accelerator it was given
 * and answers with the refusal set at construction, if there was one.
 */
#pragma once

#include <optional>

#include <QString>

#include "shell/global_shortcut.h"

namespace qq::test {

// Stands in for the operating system's shortcut registration.
class FakeShortcut : public GlobalShortcut {
 public:
  explicit FakeShortcut(std::optional<ShellError> refusal = std::nullopt)
      : refusal_(std::move(refusal)) {}

  std::optional<ShellError> register_shortcut(const QString& accelerator) override {
    registered = accelerator;
    return refusal_;
  }

  QString registered;

 private:
  std::optional<ShellError> refusal_;
};

}  // namespace qq::test
