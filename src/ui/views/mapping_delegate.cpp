/*
 * Paints a mapping row as a card with two lines of text and reports the height that takes.
 * sizeHint() and paint() rely on the same paddings, fonts and line spacing, so a change in one
 * must be matched in the other or the text no longer fits its card.
 */
#include "ui/views/mapping_delegate.h"

#include <algorithm>

#include "ui/models/mapping_model.h"
#include "ui/views/palette.h"
#include "ui/views/row_painting.h"
#include "ui/views/theme.h"

namespace qq {

namespace {

constexpr int kPadX = 10;
constexpr int kPadY = 8;

QFont placeholderFont() {
  return monospaceFont(12);
}

int topLineHeight() {
  return std::max(rows::lineHeight(placeholderFont()), rows::lineHeight(rows::valueFont()));
}

}  // namespace

QSize MappingDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(),
          kPadY + topLineHeight() + 2 + rows::lineHeight(rows::detailFont()) + kPadY + rows::kGap};
}

void MappingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  // The gap counts towards the row's height but is cut from the card, which leaves space between
  // neighbouring rows.
  const QRect card = option.rect.adjusted(0, 0, 0, -rows::kGap);
  rows::drawCard(
      *painter, card,
      palette::color(option.state.testFlag(QStyle::State_HasFocus) ? "#00796f80" : palette::kLine));
  const QRect inner = card.adjusted(kPadX, kPadY, -kPadX, -kPadY);
  const int top = topLineHeight();
  const QString masked = index.data(MappingModel::MaskedRole).toString();
  // The masked text is measured first and gets its full width at the right; the placeholder takes
  // the rest less 8 pixels. With 300 inside and 80 masked, that leaves 212.
  const int maskedWidth = rows::textWidth(rows::valueFont(), masked);
  rows::drawLine(*painter, QRect(inner.right() - maskedWidth, inner.top(), maskedWidth + 1, top),
                 rows::valueFont(), palette::color(palette::kTealDark), masked);
  rows::drawLine(*painter, QRect(inner.left(), inner.top(), inner.width() - maskedWidth - 8, top),
                 placeholderFont(), palette::color(palette::kRed), index.data().toString());
  rows::drawLine(*painter,
                 QRect(inner.left(), inner.top() + top + 2, inner.width(),
                       rows::lineHeight(rows::detailFont())),
                 rows::detailFont(), palette::color(palette::kMuted),
                 index.data(MappingModel::LabelRole).toString());
}

}  // namespace qq
