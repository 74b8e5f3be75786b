#pragma once

#include <QObject>
#include <QWidget>

#include "ui/workspace.h"

namespace qq {

// The handlers that act on the whole window rather than on one control: Control (Command on
// macOS) with Enter runs Clean & Copy, with Shift as well the restore, whatever has the focus;
// closing the window runs the workspace's unload step.
class WindowHooks : public QObject {
 public:
  WindowHooks(QWidget& window, Workspace& workspace);
  ~WindowHooks() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isInWindow(QObject* object) const;

  QWidget& window_;
  Workspace& workspace_;
};

}  // namespace qq
