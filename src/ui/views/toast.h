#pragma once

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>

namespace qq {

class Workspace;

// The message box near the bottom right corner, above everything; it fades in from 8 px lower.
// A toast that offers an action shows it as a button beside the message.
class Toast : public QFrame {
  Q_OBJECT

 public:
  // Shows the workspace's toast whenever it changes.
  Toast(Workspace& workspace, QWidget* parent);
  // Keeps the box 22 px from the parent's bottom and right edges.
  void place();

 private:
  static constexpr int kMaxWidth = 560;
  void refresh();
  void fitText();
  void runAction();

  Workspace& workspace_;
  QLabel* message_;
  QPushButton* action_;
  QGraphicsOpacityEffect* opacity_;
  QParallelAnimationGroup entrance_;
  QPropertyAnimation* fade_;
  QPropertyAnimation* rise_;
};

}  // namespace qq
