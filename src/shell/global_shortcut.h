#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "shell/shell_error.h"

namespace qq {

// One system-wide keyboard shortcut, registered with the operating system for as long as
// the object lives. pressed() fires once per physical press; key repeats and releases are
// not reported.
class GlobalShortcut : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Registers the accelerator, e.g. "CmdOrCtrl+Shift+KeyM"; on failure nothing stays registered.
  virtual std::optional<ShellError> register_shortcut(const QString& accelerator) = 0;

 signals:
  void pressed();
};

// The implementation for the platform this binary is built for.
std::unique_ptr<GlobalShortcut> make_global_shortcut();

}  // namespace qq
