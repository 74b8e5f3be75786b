#pragma once

#include <QLabel>

#include "ui/views/controls.h"

namespace qq {

// A settings row acting as one button: the label on the left, a switch on the right that only
// shows the value. A click, Enter or Space emits clicked; the owner flips the setting.
class ToggleRow : public RowButton {
 public:
  explicit ToggleRow(QWidget* parent = nullptr);
  void setState(const QString& label, bool value);
  bool isOn() const { return switch_->isChecked(); }

 private:
  QLabel* label_;
  Switch* switch_;
};

}  // namespace qq
