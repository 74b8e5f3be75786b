/*
 * Paints rows of the batch files list as cards with the file's texts on the left and its state on
 * the right. The right side is laid out first, because its width decides how much room the texts
 * get. The row height includes the gap below the card, and both the painting and the button
 * placement take that gap off again, so the three must agree.
 */
#include "ui/views/batch_files_delegate.h"

#include <algorithm>

#include "ui/models/batch_files_model.h"
#include "ui/views/icons.h"
#include "ui/views/palette.h"
#include "ui/views/row_painting.h"

namespace qq {

namespace {

constexpr int kPadLeft = 10;
constexpr int kPadRight = 8;
constexpr int kPadY = 8;
constexpr int kGap = 8;  // the files list spaces its rows wider than the others

int textsHeight() {
  return rows::lineHeight(rows::titleFont()) + 2 + rows::lineHeight(rows::detailFont());
}

}  // namespace

QSize BatchFilesDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), kPadY + std::max(textsHeight(), rows::kButtonHeight) + kPadY + kGap};
}

// Centres the button in the card and not in the row, hence the gap taken off the height. The text
// must be the one painted, since it sets the button's width.
QRect BatchFilesDelegate::loadRect(const QSize& size, const QString& text) {
  const int width = rows::buttonWidth(true, text);
  const int cardHeight = size.height() - kGap;
  return {size.width() - kPadRight - width, (cardHeight - rows::kButtonHeight) / 2, width,
          rows::kButtonHeight};
}

void BatchFilesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const QRect card = option.rect.adjusted(0, 0, 0, -kGap);
  rows::drawCard(
      *painter, card,
      palette::color(option.state.testFlag(QStyle::State_HasFocus) ? "#00796f80" : palette::kLine));
  const QRect inner = card.adjusted(kPadLeft, kPadY, -kPadRight, -kPadY);
  const QString status = index.data(BatchFilesModel::StatusTextRole).toString();
  int right = inner.right();
  if (index.data(BatchFilesModel::ProcessedRole).toBool()) {
    // Painting is const, so the icon is a mutable cache, rendered when the first processed row is
    // drawn.
    if (loadIcon_.isNull()) loadIcon_ = iconPixmap(Icon::FileUp, palette::color(palette::kInk), 15);
    const QRect load = loadRect(option.rect.size(), status).translated(option.rect.topLeft());
    rows::drawButton(*painter, load, loadIcon_, status);
    // Risk badges are drawn in capitals.
    const QString badge = index.data(BatchFilesModel::BadgeRole).toString().toUpper();
    const int badgeWidth = rows::riskBadgeWidth(badge);
    // From here on, right marks the left edge of whatever stands at the end of the row; both
    // branches set it for the text width below.
    right = load.left() - 8 - badgeWidth;
    const bool high = index.data(BatchFilesModel::HighRiskRole).toULongLong() > 0;
    rows::drawRiskBadge(*painter, QRect(right, inner.top(), badgeWidth, inner.height()),
                        high ? QStringLiteral("high") : QStringLiteral("low"), badge);
  } else {
    const int width = rows::textWidth(rows::detailFont(), status);
    right = inner.right() - width;
    // QRect's right edge is inclusive: with inner.right() 100 and width 30 the box starts at 70
    // and needs 31 pixels to end on 100.
    rows::drawLine(*painter, QRect(right, inner.top(), width + 1, inner.height()),
                   rows::detailFont(), palette::color(palette::kMuted), status);
  }
  const int width = right - 8 - inner.left();
  const int top = inner.top() + (inner.height() - textsHeight()) / 2;
  const int titleHeight = rows::lineHeight(rows::titleFont());
  rows::drawLine(*painter, QRect(inner.left(), top, width, titleHeight), rows::titleFont(),
                 palette::color(palette::kInk), index.data().toString());
  rows::drawLine(
      *painter,
      QRect(inner.left(), top + titleHeight + 2, width, rows::lineHeight(rows::detailFont())),
      rows::detailFont(), palette::color(palette::kMuted),
      index.data(BatchFilesModel::SizeRole).toString());
}

}  // namespace qq
