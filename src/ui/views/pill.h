#pragma once

#include <QLabel>

#include "ui/views/controls.h"

namespace qq {

// A rounded status pill: a 14 px icon and a text, coloured by its classes.
class Pill : public Box {
 public:
  explicit Pill(QWidget* parent = nullptr);
  void show(Icon icon, const QString& text, const QString& classes);
  QString text() const { return text_->text(); }

 private:
  QLabel* icon_;
  QLabel* text_;
  std::optional<Icon> shownIcon_;
  QString shownClasses_;
};

}  // namespace qq
