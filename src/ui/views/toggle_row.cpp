/*
 * Lays out a wrapping label and a display-only switch inside one button; setState() is the way new
 * values reach the switch, so a click by itself doesn't change what it shows.
 */
#include "ui/views/toggle_row.h"

#include <QHBoxLayout>

#include "ui/views/style_classes.h"

namespace qq {

ToggleRow::ToggleRow(QWidget* parent) : RowButton(parent) {
  setClasses(this, QStringLiteral("toggle-row"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setSpacing(10);
  label_ = makeLabel({}, QStringLiteral("toggle-label"), this);
  label_->setWordWrap(true);
  switch_ = new Switch(this);
  // The row takes every click and key; the switch would otherwise swallow its own.
  switch_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Tab passes over the switch, so the keyboard reaches the setting through the row.
  switch_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(label_, 1);
  layout->addWidget(switch_, 0, Qt::AlignVCenter);
}

void ToggleRow::setState(const QString& label, bool value) {
  setLabelText(label_, label);
  // Row and switch carry the same name for assistive tools, and it is set only when it differs.
  if (accessibleName() != label) setAccessibleName(label);
  if (switch_->accessibleName() != label) switch_->setAccessibleName(label);
  switch_->setOn(value);
}

}  // namespace qq
