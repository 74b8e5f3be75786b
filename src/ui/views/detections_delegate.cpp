/*
 * Measures and paints the rows of the detections list, choosing the layout by the row's kind.
 * Heights are worked out once per kind and reused, and they include the gap below a row, which
 * painting and switch placement take off again. An entity row is filled from its outer edges
 * inwards: badge on the left, switch and confidence on the right, and the texts in what remains.
 * Spacing used in measuring is repeated in painting, so a change to one has to be made in the
 * other.
 */
#include "ui/views/detections_delegate.h"

#include <algorithm>

#include <QPainter>
#include <QPolygonF>

#include "ui/models/detections_model.h"
#include "ui/views/controls.h"
#include "ui/views/palette.h"
#include "ui/views/row_painting.h"

namespace qq {

namespace {

using Kind = DetectionsModel::RowKind;

constexpr int kPadX = 10;
constexpr int kPadY = 8;
constexpr int kSpacing = 8;
constexpr QSize kSwitch(36, 20);

Kind kindOf(const QModelIndex& index) {
  // The kind travels through the model as an int, so its values must match the enum on both sides.
  return static_cast<Kind>(index.data(DetectionsModel::KindRole).toInt());
}

// Used for both measuring and painting, so the chip fits the height reserved for it; the 4 leaves
// two pixels above and below the text.
int chipHeight() {
  return rows::lineHeight(rows::valueFont()) + 4;
}

bool hasFocus(const QStyleOptionViewItem& option) {
  return option.state.testFlag(QStyle::State_HasFocus);
}

}  // namespace

Icon categoryIcon(Category category) {
  switch (category) {
    case Category::Secrets:
      return Icon::Key;
    case Category::Contact:
      return Icon::Mail;
    case Category::Personal:
      return Icon::User;
    case Category::Network:
      return Icon::Network;
    case Category::Finance:
      return Icon::CreditCard;
    case Category::Custom:
      // Custom leaves the switch for the icon below. Without a default label, compilers can warn
      // when a new category is left out.
      break;
  }
  return Icon::Sparkles;
}

// The result is relative to the row, so painting moves it to the row's position. In a row 300 wide
// the switch starts at 300 - 10 - 36 = 254.
QRect DetectionsDelegate::switchRect(const QSize& size) {
  const int cardHeight = size.height() - rows::kGap;
  return {QPoint(size.width() - kPadX - kSwitch.width(), (cardHeight - kSwitch.height()) / 2),
          kSwitch};
}

int DetectionsDelegate::actionsHeight() {
  return 26 + rows::kGap;
}

DetectionsDelegate::Heights DetectionsDelegate::measure() {
  Heights heights;
  // The icon is 16 high, so the line is never lower than that; the 12 is the inset of 6 above and
  // below used in paintGroup.
  heights.group = std::max(16, rows::lineHeight(rows::titleFont())) + 12 + rows::kGap;
  heights.empty = rows::lineHeight(rows::textFont()) + rows::kGap;
  // Adds up title, value and chip with 2 pixels between them, in the order paintEntity places
  // them.
  heights.entity = kPadY + rows::lineHeight(rows::titleFont()) + 2 +
                   rows::lineHeight(rows::valueFont()) + 2 + chipHeight() + kPadY + rows::kGap;
  return heights;
}

QSize DetectionsDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  // The fonts have fixed pixel sizes, so every row of a kind measures the same.
  if (!heights_) heights_ = measure();
  const int width = option.rect.width();
  switch (kindOf(index)) {
    case Kind::Group:
      return {width, heights_->group};
    case Kind::Actions:
      return {width, actionsHeight()};
    case Kind::Empty:
      return {width, heights_->empty};
    case Kind::Entity:
      break;
  }
  return {width, heights_->entity};
}

void DetectionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  switch (kindOf(index)) {
    case Kind::Group:
      paintGroup(*painter, option, index);
      return;
    case Kind::Empty:
      // Leaves out the gap that measure added, so the text is centred in the same height as it was
      // measured for.
      rows::drawLine(*painter, option.rect.adjusted(0, 0, 0, -rows::kGap), rows::textFont(),
                     palette::color(palette::kSubtle), index.data().toString());
      return;
    case Kind::Actions:
      return;  // the view shows the group's buttons there
    case Kind::Entity:
      paintEntity(*painter, option, index);
      return;
  }
}

const QPixmap& DetectionsDelegate::groupIcon(Category category) const {
  // One slot per category, found by its order, so the array must have room for the highest order.
  // The reference returned points into this cache and lives as long as the delegate.
  QPixmap& icon = icons_[static_cast<std::size_t>(categoryOrder(category))];
  // A null pixmap means not rendered yet, so each icon is made once, on first use.
  if (icon.isNull()) {
    icon = iconPixmap(categoryIcon(category),
                      palette::color(palette::categoryColours(category).badgeIcon), 16);
  }
  return icon;
}

void DetectionsDelegate::paintGroup(QPainter& painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const auto category = static_cast<Category>(index.data(DetectionsModel::CategoryRole).toInt());
  const QRect line = option.rect.adjusted(0, 0, 0, -rows::kGap);
  if (hasFocus(option)) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::color("#00796f80"), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1-pixel outline on pixel centres, which keeps its straight
    // edges sharp under antialiasing.
    painter.drawRoundedRect(QRectF(line).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    painter.restore();
  }
  const QRect inner = line.adjusted(6, 6, -6, -6);
  painter.drawPixmap(QRect(inner.left(), inner.center().y() - 7, 16, 16), groupIcon(category));

  // The 8 x 5 downward triangle closes the line; the count stands just before it.
  const QPointF tip(inner.right() - 4, inner.center().y() + 3);
  // Saved and restored so that the pen, brush and antialiasing set for the triangle don't carry
  // over into the next drawing.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::color(palette::kMuted));
  painter.drawPolygon(QPolygonF({tip + QPointF(-4, -5), tip + QPointF(4, -5), tip}));
  painter.restore();

  const QString count = index.data(DetectionsModel::CountRole).toString();
  const int countWidth = rows::textWidth(rows::titleFont(), count);
  // Placed from the right: 8 for the triangle, then the spacing, then the width of the count
  // itself.
  const QRect countRect(inner.right() - 8 - kSpacing - countWidth, inner.top(), countWidth,
                        inner.height());
  rows::drawLine(painter, countRect, rows::titleFont(), palette::color(palette::kInk), count);
  // The name gets what lies between icon and count: the 16 is the icon's width, with one spacing
  // on either side of the text.
  const QRect nameRect(inner.left() + 16 + kSpacing, inner.top(),
                       countRect.left() - kSpacing - (inner.left() + 16 + kSpacing),
                       inner.height());
  rows::drawLine(painter, nameRect, rows::titleFont(), palette::color(palette::kInk),
                 index.data().toString());
}

void DetectionsDelegate::paintEntity(QPainter& painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  const QRect card = option.rect.adjusted(0, 0, 0, -rows::kGap);
  const bool selected = index.data(DetectionsModel::SelectedRole).toBool();
  // Selection wins over focus, so a row that is both shows the dark outline of width 2 and no
  // focus colour.
  if (selected) {
    rows::drawCard(painter, card, palette::color(palette::kInk), 2);
  } else {
    rows::drawCard(painter, card, palette::color(hasFocus(option) ? "#00796f80" : palette::kLine));
  }

  const QRect inner = card.adjusted(kPadX, kPadY, -kPadX, -kPadY);
  // The badge returns the width it took, from which the left edge of the texts is worked out
  // below.
  const int badge =
      rows::drawRiskBadge(painter, inner, index.data(DetectionsModel::RiskRole).toString(),
                          index.data(DetectionsModel::RiskTextRole).toString());

  const QRect toggle = switchRect(option.rect.size()).translated(option.rect.topLeft());
  // The position is given as fully on or off, so the knob doesn't slide here. Focus is passed as
  // false because the card's outline shows it.
  paintSwitch(painter, toggle, index.data(DetectionsModel::EnabledRole).toBool(),
              index.data(DetectionsModel::EnabledRole).toBool() ? 1.0 : 0.0, false, true);
  const QString confidence = index.data(DetectionsModel::ConfidenceRole).toString();
  const int confidenceWidth = rows::textWidth(rows::detailFont(), confidence);
  // Measured from the switch leftwards, so a longer confidence text narrows the title and value
  // and doesn't run into the switch.
  const QRect confidenceRect(toggle.left() - kSpacing - confidenceWidth, inner.top(),
                             confidenceWidth, inner.height());
  rows::drawLine(painter, confidenceRect, rows::detailFont(), palette::color(palette::kMuted),
                 confidence);

  const int left = inner.left() + badge + kSpacing;
  const int width = confidenceRect.left() - kSpacing - left;
  int top = inner.top();
  const int titleHeight = rows::lineHeight(rows::titleFont());
  rows::drawLine(painter, QRect(left, top, width, titleHeight), rows::titleFont(),
                 palette::color(palette::kInk), index.data().toString());
  // These steps have to stay the same as in measure, or the chip would run past the card's
  // padding.
  top += titleHeight + 2;
  const int valueHeight = rows::lineHeight(rows::valueFont());
  rows::drawLine(painter, QRect(left, top, width, valueHeight), rows::valueFont(),
                 palette::color(palette::kTealDark),
                 index.data(DetectionsModel::ValueRole).toString());
  top += valueHeight + 2;

  const QString placeholder = index.data(DetectionsModel::PlaceholderRole).toString();
  // A row without a placeholder keeps the full height, since sizeHint measures by kind and not by
  // content.
  if (placeholder.isEmpty()) return;
  // The longest placeholders would widen the row; a narrow row cuts the chip instead.
  const int chipWidth = std::min(width, rows::textWidth(rows::valueFont(), placeholder) + 16);
  const QRect chip(left, top, chipWidth, chipHeight());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette::color("#075b5633"), 1));
  painter.setBrush(palette::color("#00796f14"));
  painter.drawRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
  painter.restore();
  rows::drawLine(painter, chip.adjusted(7, 0, -7, 0), rows::valueFont(),
                 palette::color(palette::kTealDark), placeholder);
}

}  // namespace qq
