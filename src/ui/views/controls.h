#pragma once

#include <optional>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>

#include "ui/views/icons.h"

namespace qq {

// A button with a line icon whose colour follows the button's look (white on primary, red on
// danger, teal on strong, muted on icon-only and inactive segments, ink elsewhere).
class ActionButton : public QPushButton {
 public:
  ActionButton(Icon icon, int iconSize, const QString& classes, QWidget* parent = nullptr);
  ActionButton(const QString& classes, QWidget* parent = nullptr);

  void setClasses(const QString& classes);
  void setLineIcon(Icon icon);
  // Text, tooltip and accessible name in one go; only what changed is touched.
  void setTexts(const QString& text, const QString& toolTip = {});

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retint();

  std::optional<Icon> icon_;
  int iconSize_ = 16;
};

// The 36 x 20 switch with its sliding knob. It shows the model's value: a click only reports
// itself, and the owner sets the new value once the action ran.
class Switch : public QCheckBox {
 public:
  explicit Switch(QWidget* parent = nullptr);

  void setOn(bool on);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}
  bool hitButton(const QPoint& pos) const override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QVariantAnimation knob_;
};

// The switch's look in a 36 x 20 `rect`; `slide` runs from 0 (off) to 1 (on) while the knob moves.
void paintSwitch(QPainter& painter, const QRect& rect, bool on, qreal slide, bool focused,
                 bool enabled);

// A focusable row that acts as one button (click, Enter or Space) and draws its theme look;
// it holds other widgets in its own layout.
class RowButton : public QAbstractButton {
 public:
  explicit RowButton(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// A plain box that draws its theme look (background, border, radius).
class Box : public QWidget {
 public:
  explicit Box(const QString& classes = {}, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A label with theme classes; plain text only, so values never render as markup.
QLabel* makeLabel(const QString& text, const QString& classes, QWidget* parent = nullptr);
// A label showing a line icon.
QLabel* makeIconLabel(Icon icon, const QColor& colour, int size, QWidget* parent = nullptr);
// Sets a label's text only when it changed (and keeps it plain).
void setLabelText(QLabel* label, const QString& text);

}  // namespace qq
