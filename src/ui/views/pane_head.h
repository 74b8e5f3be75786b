#pragma once

#include <QHBoxLayout>
#include <QLabel>

#include "ui/views/controls.h"

namespace qq {

// The head of a pane: the small upper-case eyebrow over the heading, tools on the right.
class PaneHead : public Box {
 public:
  explicit PaneHead(bool compact, QWidget* parent = nullptr);
  void setTexts(const QString& eyebrow, const QString& heading);
  QHBoxLayout* tools() { return tools_; }

 private:
  QLabel* eyebrow_;
  QLabel* heading_;
  QHBoxLayout* tools_;
};

}  // namespace qq
