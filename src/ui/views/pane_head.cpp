/*
 * Lays out a pane's title block: two stacked labels at the left and a tool row at the right that
 * starts empty. The owner adds its buttons through tools() and supplies the words through
 * setTexts(), which can be called again when the language changes.
 */
#include "ui/views/pane_head.h"

#include <QVBoxLayout>

namespace qq {

PaneHead::PaneHead(bool compact, QWidget* parent)
    : Box(compact ? QStringLiteral("pane-head compact") : QStringLiteral("pane-head"), parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(14, compact ? 8 : 12, 14, compact ? 8 : 12);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  eyebrow_ = makeLabel({}, QStringLiteral("eyebrow"));
  QFont eyebrowFont = eyebrow_->font();
  // Only the drawing is upper case; the label's text keeps the case it was given.
  eyebrowFont.setCapitalization(QFont::AllUppercase);
  eyebrowFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.88);
  eyebrow_->setFont(eyebrowFont);
  heading_ = makeLabel({}, QStringLiteral("heading"));
  titles->addWidget(eyebrow_);
  titles->addWidget(heading_);
  layout->addLayout(titles);
  // Takes up the spare width, which keeps the tool row at the right edge.
  layout->addStretch();
  tools_ = new QHBoxLayout;
  tools_->setSpacing(6);
  layout->addLayout(tools_);
  setMinimumHeight(compact ? 52 : 62);
}

void PaneHead::setTexts(const QString& eyebrow, const QString& heading) {
  setLabelText(eyebrow_, eyebrow);
  setLabelText(heading_, heading);
}

}  // namespace qq
