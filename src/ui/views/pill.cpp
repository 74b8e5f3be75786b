/*
 * Shows a status as an icon and a text, with the icon's colour picked from the style classes
 * passed to show(). The last icon and classes are remembered, so a repeated call with the same
 * ones changes the text alone.
 */
#include "ui/views/pill.h"

#include <QHBoxLayout>

#include "ui/views/palette.h"
#include "ui/views/style_classes.h"

namespace qq {

namespace {

const char* pillColour(const QString& classes) {
  const QStringList list = classes.split(u' ');
  // The first match wins, so the order ranks the classes: "danger ready" gives green, not red.
  // With no known class the icon is muted.
  if (list.contains(u"positive") || list.contains(u"ready")) return palette::kGreen;
  if (list.contains(u"danger") || list.contains(u"blocked")) return palette::kRed;
  if (list.contains(u"needs_review")) return palette::kAmber;
  return palette::kMuted;
}

}  // namespace

Pill::Pill(QWidget* parent) : Box(QStringLiteral("pill"), parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(9, 0, 10, 0);
  layout->setSpacing(5);
  icon_ = new QLabel(this);
  icon_->setFixedSize(14, 14);
  text_ = makeLabel({}, QStringLiteral("pill-text"), this);
  layout->addWidget(icon_);
  layout->addWidget(text_);
  setFixedHeight(28);
}

void Pill::show(Icon icon, const QString& text, const QString& classes) {
  setLabelText(text_, text);
  // The text is set before this test because it can change alone. shownIcon_ starts empty, so the
  // first call gets past the test and draws the icon.
  if (shownIcon_ == icon && shownClasses_ == classes) return;
  shownIcon_ = icon;
  shownClasses_ = classes;
  setClasses(this, classes);
  icon_->setPixmap(iconPixmap(icon, palette::color(pillColour(classes)), 14));
}

}  // namespace qq
