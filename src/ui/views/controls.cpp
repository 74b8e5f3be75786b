/*
 * Provides the small widgets the views are built from: buttons, a switch, clickable rows, styled
 * boxes and labels. Looks come from theme classes set on the widgets, and the action button also
 * derives its icon colour from them, so a change of class has to redraw the icon. The buttons here
 * accept Return and Enter besides the keys Qt handles itself. The switch doesn't change its state
 * on a click; it waits for its owner to call setOn.
 */
#include "ui/views/controls.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QStyleOption>
#include <QStylePainter>

#include "ui/views/palette.h"
#include "ui/views/style_classes.h"

namespace qq {

namespace {

// Qt reports the main key as Return and the keypad key as Enter, so both are tested.
bool isActivationKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A QWidget subclass with its own paintEvent gets no style sheet background unless it draws
// PE_Widget itself.
void drawStyledBackground(QWidget* widget) {
  QStyleOption option;
  option.initFrom(widget);
  QPainter painter(widget);
  widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

}  // namespace

ActionButton::ActionButton(Icon icon, int iconSize, const QString& classes, QWidget* parent)
    : QPushButton(parent), icon_(icon), iconSize_(iconSize) {
  setCursor(Qt::PointingHandCursor);
  setIconSize(QSize(iconSize, iconSize));
  setClasses(classes);
  // setClasses tints only when the classes changed, so an empty class list would leave the button
  // without its icon.
  retint();
}

ActionButton::ActionButton(const QString& classes, QWidget* parent) : QPushButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setClasses(classes);
}

void ActionButton::setClasses(const QString& classes) {
  // Compared before the new classes are applied. The order of the names counts, so "a b" after "b
  // a" is a change and redraws the icon.
  const bool changed = property("cls").toStringList() != classes.split(u' ', Qt::SkipEmptyParts);
  qq::setClasses(this, classes);
  if (changed) retint();
}

void ActionButton::setLineIcon(Icon icon) {
  if (icon_ == icon) return;
  icon_ = icon;
  retint();
}

void ActionButton::setTexts(const QString& text, const QString& toolTip) {
  // "&" would underline the next letter as a shortcut ("Clean & Copy").
  QString shown = text;
  shown.replace(u'&', QStringLiteral("&&"));
  // Compared in the doubled form, because text() returns what was set: "Clean && Copy" and not
  // "Clean & Copy".
  if (this->text() != shown) setText(shown);
  if (this->toolTip() != toolTip) setToolTip(toolTip);
  // The accessible name takes the text without doubled ampersands. A tooltip wins over the text,
  // which gives icon-only buttons a name.
  const QString name = toolTip.isEmpty() ? text : toolTip;
  if (accessibleName() != name) setAccessibleName(name);
}

void ActionButton::keyPressEvent(QKeyEvent* event) {
  if (isActivationKey(event) && isEnabled()) {
    // Shows the button pressed for a moment before it emits clicked, so a key press looks like a
    // mouse click.
    animateClick();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void ActionButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
  }
  QPushButton::changeEvent(event);
}

void ActionButton::retint() {
  if (!icon_) return;
  const char* colour = palette::kInk;
  // The first match wins, so an "icon-button" that is also "active" gets a white icon and not a
  // muted one.
  if (hasClass(this, QStringLiteral("primary-button")) ||
      hasClass(this, QStringLiteral("active"))) {
    colour = "#ffffff";
  } else if (hasClass(this, QStringLiteral("danger-button"))) {
    colour = palette::kRed;
  } else if (hasClass(this, QStringLiteral("strong"))) {
    colour = palette::kTealDark;
  } else if (hasClass(this, QStringLiteral("icon-button")) ||
             hasClass(this, QStringLiteral("segment")) || hasClass(this, QStringLiteral("tab"))) {
    colour = palette::kMuted;
  }
  setIcon(lineIcon(*icon_, palette::color(colour), iconSize_));
}

Switch::Switch(QWidget* parent) : QCheckBox(parent) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(36, 20);
  knob_.setDuration(160);
  knob_.setStartValue(0.0);
  knob_.setEndValue(1.0);
  knob_.setCurrentTime(0);
  // The animation only holds a number; each new value has to ask for a repaint, in which
  // paintEvent reads it.
  connect(&knob_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void Switch::setOn(bool on) {
  if (isChecked() == on) return;
  setChecked(on);
  // Set before start(), which begins a backward run at the end value. If the knob is still moving,
  // the new direction turns it round where it is and start() has no effect.
  knob_.setDirection(on ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
  if (isVisible()) {
    knob_.start();
  } else {
    // A hidden switch jumps to its end position, so it doesn't slide when it is shown later.
    knob_.setCurrentTime(on ? knob_.duration() : 0);
  }
  update();
}

QSize Switch::sizeHint() const {
  return {36, 20};
}

bool Switch::hitButton(const QPoint& pos) const {
  // The whole area reacts, as the style's own check box geometry doesn't match the painted switch.
  return rect().contains(pos);
}

void Switch::keyPressEvent(QKeyEvent* event) {
  if (isActivationKey(event)) {
    // Emits clicked but leaves the checked state alone, because nextCheckState is overridden to do
    // nothing.
    click();
    return;
  }
  QCheckBox::keyPressEvent(event);
}

void Switch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // At rest the position comes from the checked state, so the drawing doesn't depend on where the
  // animation stopped.
  const qreal slide = knob_.state() == QAbstractAnimation::Running ? knob_.currentValue().toReal()
                                                                   : (isChecked() ? 1.0 : 0.0);
  paintSwitch(painter, rect(), isChecked(), slide, hasFocus(), isEnabled());
}

void paintSwitch(QPainter& painter, const QRect& rect, bool on, qreal slide, bool focused,
                 bool enabled) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (!enabled) painter.setOpacity(0.48);
  const QRectF track = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(palette::color(on ? "#00796f73" : palette::kLineStrong), 1));
  painter.setBrush(palette::color(on ? palette::kTeal : "#dfe6e2"));
  painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  if (focused) {
    painter.setPen(QPen(palette::color(palette::kFocusRing), 2));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = QRectF(rect).adjusted(1, 1, -1, -1);
    painter.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
  }
  // The knob travels 16 pixels: its left edge goes from 3 to 19, and 19 + 14 = 33 leaves the same
  // margin of 3 in a width of 36.
  const QRectF knob(rect.x() + 3 + 16 * slide, rect.y() + 3, 14, 14);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(23, 33, 31, 40));
  painter.drawEllipse(knob.translated(0, 1));
  painter.setBrush(Qt::white);
  painter.drawEllipse(knob);
  painter.restore();
}

RowButton::RowButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_StyledBackground);
}

QSize RowButton::sizeHint() const {
  // QAbstractButton doesn't take its size from a layout, so without this the row would ignore the
  // widgets inside it.
  return layout() != nullptr ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

QSize RowButton::minimumSizeHint() const {
  return layout() != nullptr ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
}

void RowButton::paintEvent(QPaintEvent*) {
  drawStyledBackground(this);
}

void RowButton::keyPressEvent(QKeyEvent* event) {
  if (isActivationKey(event)) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

Box::Box(const QString& classes, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_StyledBackground);
  if (!classes.isEmpty()) setClasses(this, classes);
}

void Box::paintEvent(QPaintEvent*) {
  drawStyledBackground(this);
}

QLabel* makeLabel(const QString& text, const QString& classes, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Set before the text, so the label never guesses the format and a value with tags shows as
  // typed.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  if (!classes.isEmpty()) setClasses(label, classes);
  return label;
}

QLabel* makeIconLabel(Icon icon, const QColor& colour, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(iconPixmap(icon, colour, size));
  label->setFixedSize(size, size);
  return label;
}

void setLabelText(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

}  // namespace qq
