/*
 * Keeps the whole text in the label and shortens only what is painted. Whether the text is cut
 * depends on both text and width, so setFullText() and resizeEvent() each end in updateToolTip().
 */
#include "ui/views/elided_label.h"

#include <QPainter>
#include <QStyle>

#include "ui/views/style_classes.h"

namespace qq {

ElidedLabel::ElidedLabel(const QString& classes, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // Ignored keeps a long text from asking the layout for its full width; together with the zero
  // minimum width below, the label can shrink as far as needed.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  if (!classes.isEmpty()) setClasses(this, classes);
}

void ElidedLabel::setFullText(const QString& text) {
  if (this->text() == text) return;
  setText(text);
  updateToolTip();
}

QSize ElidedLabel::minimumSizeHint() const {
  return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect area = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                        shown, foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  updateToolTip();
}

void ElidedLabel::updateToolTip() {
  const bool cut = fontMetrics().horizontalAdvance(text()) > contentsRect().width();
  const QString tip = cut ? text() : QString();
  if (toolTip() != tip) setToolTip(tip);
}

}  // namespace qq
