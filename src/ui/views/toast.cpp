#include "ui/views/toast.h"

#include <algorithm>

#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

Toast::Toast(Workspace& workspace, QWidget* parent) : QLabel(parent), workspace_(workspace) {
  setObjectName(QStringLiteral("toast"));
  setClasses(this, QStringLiteral("toast"));
  setTextFormat(Qt::PlainText);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setWordWrap(true);
  opacity_ = new QGraphicsOpacityEffect(this);
  opacity_->setOpacity(1.0);
  setGraphicsEffect(opacity_);
  fade_ = new QPropertyAnimation(opacity_, "opacity", &entrance_);
  fade_->setDuration(180);
  fade_->setStartValue(0.0);
  fade_->setEndValue(1.0);
  fade_->setEasingCurve(QEasingCurve::OutCubic);
  rise_ = new QPropertyAnimation(this, "pos", &entrance_);
  rise_->setDuration(180);
  rise_->setEasingCurve(QEasingCurve::OutCubic);
  entrance_.addAnimation(fade_);
  entrance_.addAnimation(rise_);
  hide();
  connect(&workspace_.window(), &WindowModel::toastChanged, this, [this] { refresh(); });
}

void Toast::refresh() {
  const std::u16string& message = workspace_.window().toast();
  if (message.empty()) {
    entrance_.stop();
    hide();
    setText({});
    return;
  }
  const QString shown = sharedText(message);
  if (shown == text() && isVisible()) return;
  const bool entering = !isVisible();
  setText(shown);
  fitText();
  place();
  raise();
  show();
  if (entering) {
    rise_->setStartValue(pos() + QPoint(0, 8));
    rise_->setEndValue(pos());
    entrance_.start();
  }
}

void Toast::fitText() {
  // A wrapping label sizes itself narrow and tall; a toast takes the width of its text on one
  // line and wraps only past that, or past the window.
  ensurePolished();
  const QMargins margins = contentsMargins();
  const int frame = margins.left() + margins.right() + 2 * margin() + 2;
  const int room = parentWidget() != nullptr ? parentWidget()->width() - 44 : kMaxWidth;
  const int width = std::clamp(fontMetrics().horizontalAdvance(text()) + frame, 120,
                               std::max(120, std::min(kMaxWidth, room)));
  resize(width, heightForWidth(width));
}

void Toast::place() {
  if (parentWidget() == nullptr) return;
  const QSize area = parentWidget()->size();
  move(area.width() - width() - 22, area.height() - height() - 22);
}

}  // namespace qq
