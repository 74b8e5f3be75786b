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
  // A registration that completes later (through the desktop portal) did not come about: no
  // press will be reported. Emitted at most once.
  void unavailable(const QString& reason);
};

// The implementation for the platform this binary is built for.
std::unique_ptr<GlobalShortcut> make_global_shortcut();

}  // namespace qq
