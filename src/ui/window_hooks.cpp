/*
 * Turns Ctrl+Enter key presses and the window's close event into workspace calls before their
 * receivers handle them. The filter sees events for the application's other objects too, so each
 * press is first matched to this window. A handled press is consumed, while the close event passes
 * on.
 */
#include "ui/window_hooks.h"

#include <QApplication>
#include <QKeyEvent>

namespace qq {

WindowHooks::WindowHooks(QWidget& window, Workspace& workspace)
    : window_(window), workspace_(workspace) {
  // Installed on the application so the keys work before any control gets to see them.
  qApp->installEventFilter(this);
}

WindowHooks::~WindowHooks() {
  qApp->removeEventFilter(this);
}

// A dialog is a window of its own, so keys pressed in one do not match.
bool WindowHooks::isInWindow(QObject* object) const {
  const auto* widget = qobject_cast<QWidget*>(object);
  return widget != nullptr && widget->window() == &window_;
}

bool WindowHooks::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && watched == &window_) {
    workspace_.unload();
  } else if (event->type() == QEvent::KeyPress && isInWindow(watched)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && key->modifiers().testFlag(Qt::ControlModifier)) {
      if (key->modifiers().testFlag(Qt::ShiftModifier)) {
        workspace_.restoreReply();
      } else {
        workspace_.cleanAndCopy();
      }
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qq
