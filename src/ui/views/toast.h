#pragma once

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace qq {

class Workspace;

// The message box near the bottom right corner, above everything; it fades in from 8 px lower.
class Toast : public QLabel {
 public:
  // Shows the workspace's toast whenever it changes.
  Toast(Workspace& workspace, QWidget* parent);
  // Keeps the box 22 px from the parent's bottom and right edges.
  void place();

 private:
  static constexpr int kMaxWidth = 560;
  void refresh();
  void fitText();

  Workspace& workspace_;
  QGraphicsOpacityEffect* opacity_;
  QParallelAnimationGroup entrance_;
  QPropertyAnimation* fade_;
  QPropertyAnimation* rise_;
};

}  // namespace qq
