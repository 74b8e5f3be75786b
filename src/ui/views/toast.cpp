/*
 * Shows the window model's current toast as a floating box with an optional button. Each
 * toastChanged signal leads to refresh(), which hides the box for an empty message or else sets
 * the texts, sizes the box, places it and shows it. The entrance animation runs only when the box
 * was hidden before. A click on the button goes back to the workspace, which owns the text to
 * restore.
 */
#include "ui/views/toast.h"

#include <algorithm>

#include <QHBoxLayout>

#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

Toast::Toast(Workspace& workspace, QWidget* parent) : QFrame(parent), workspace_(workspace) {
  setObjectName(QStringLiteral("toastBox"));
  setClasses(this, QStringLiteral("toast"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("toast"));
  setClasses(message_, QStringLiteral("toast-message"));
  // Markup in a message appears as typed instead of being rendered.
  message_->setTextFormat(Qt::PlainText);
  message_->setAttribute(Qt::WA_TransparentForMouseEvents);
  message_->setWordWrap(true);
  action_ = new QPushButton(this);
  action_->setObjectName(QStringLiteral("toastAction"));
  setClasses(action_, QStringLiteral("toast-action"));
  action_->hide();
  layout->addWidget(message_, 1);
  layout->addWidget(action_, 0, Qt::AlignVCenter);
  connect(action_, &QPushButton::clicked, this, [this] { runAction(); });
  opacity_ = new QGraphicsOpacityEffect(this);
  opacity_->setOpacity(1.0);
  setGraphicsEffect(opacity_);
  fade_ = new QPropertyAnimation(opacity_, "opacity", &entrance_);
  fade_->setDuration(180);
  fade_->setStartValue(0.0);
  fade_->setEndValue(1.0);
  fade_->setEasingCurve(QEasingCurve::OutCubic);
  // Has no start or end value yet, since both depend on the box's position; refresh() sets them
  // before each entrance.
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
    message_->clear();
    action_->hide();
    return;
  }
  const QString shown = sharedText(message);
  const bool withAction = workspace_.window().toastAction() != ToastAction::None;
  // Nothing visible would change, so the box is left alone. isVisibleTo(this) tells whether the
  // button is shown within the box, even while the box itself is hidden.
  if (shown == message_->text() && withAction == action_->isVisibleTo(this) && isVisible()) return;
  // Must be read before show(); a message that replaces a visible one doesn't replay the entrance.
  const bool entering = !isVisible();
  message_->setText(shown);
  action_->setText(withAction ? tr("Restore previous text") : QString());
  action_->setVisible(withAction);
  // The order counts: place() needs the size from fitText(), and the animation below needs the
  // position from place().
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
  message_->ensurePolished();
  const QMargins margins = contentsMargins();
  const int button =
      action_->isVisibleTo(this) ? action_->sizeHint().width() + layout()->spacing() : 0;
  const int frame = margins.left() + margins.right() + 2 + button;
  // Leaves 22 px on each side of the box, the same gap that place() keeps.
  const int room = parentWidget() != nullptr ? parentWidget()->width() - 44 : kMaxWidth;
  // In a parent 400 px wide the room is 356 px, so longer text wraps at that width, while very
  // short text still gets 120 px. The inner max keeps the upper bound from falling below 120 in a
  // tiny parent, as std::clamp requires.
  const int width = std::clamp(message_->fontMetrics().horizontalAdvance(message_->text()) + frame,
                               120, std::max(120, std::min(kMaxWidth, room)));
  resize(width, std::max(heightForWidth(width), sizeHint().height()));
}

void Toast::runAction() {
  if (workspace_.window().toastAction() == ToastAction::RestorePreviousText)
    workspace_.restoreTextBeforeQuickClean();
}

void Toast::place() {
  if (parentWidget() == nullptr) return;
  const QSize area = parentWidget()->size();
  // A 300 by 40 box in a 1000 by 700 parent lands at (678, 638).
  move(area.width() - width() - 22, area.height() - height() - 22);
}

}  // namespace qq
