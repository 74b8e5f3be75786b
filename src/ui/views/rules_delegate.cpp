/*
 * Paints a rule as a card with a switch, three lines of text and two icon buttons. The static rect
 * functions work from the row's size alone and give positions inside the row, so a click position
 * relative to the row can be tested against them; paint() shifts them to the row's place.
 * sizeHint() and paint() must add up the same paddings and lines.
 */
#include "ui/views/rules_delegate.h"

#include "ui/models/rule_list_model.h"
#include "ui/views/controls.h"
#include "ui/views/icons.h"
#include "ui/views/palette.h"
#include "ui/views/row_painting.h"

namespace qq {

namespace {

constexpr int kPadLeft = 10;
constexpr int kPadRight = 8;
constexpr int kPadY = 9;
constexpr int kSpacing = 10;
constexpr int kGap = 8;  // the rules list spaces its rows wider than the detections
constexpr QSize kSwitch(36, 20);

// The row's height includes the gap below the card, and the controls are centred on the card
// without it.
int cardHeight(const QSize& size) {
  return size.height() - kGap;
}

}  // namespace

QRect RulesDelegate::switchRect(const QSize& size) {
  return {QPoint(kPadLeft, (cardHeight(size) - kSwitch.height()) / 2), kSwitch};
}

QRect RulesDelegate::removeRect(const QSize& size) {
  const int side = rows::kButtonHeight;
  return {size.width() - kPadRight - side, (cardHeight(size) - side) / 2, side, side};
}

// In a row 300 px wide, remove starts at 300 - 8 - 32 = 260 and edit at 260 - 32 - 10 = 218.
QRect RulesDelegate::editRect(const QSize& size) {
  return removeRect(size).translated(-rows::kButtonHeight - kSpacing, 0);
}

// Lines of 18, 14 and 16 px give 9 + 18 + 2 + 14 + 2 + 16 + 9 = 70 for the card and 78 with the
// gap.
QSize RulesDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), kPadY + rows::lineHeight(rows::titleFont()) + 2 +
                                   rows::lineHeight(rows::valueFont()) + 2 +
                                   rows::lineHeight(rows::detailFont()) + kPadY + kGap};
}

void RulesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  const QRect card = option.rect.adjusted(0, 0, 0, -kGap);
  rows::drawCard(
      *painter, card,
      palette::color(option.state.testFlag(QStyle::State_HasFocus) ? "#00796f80" : palette::kLine));
  const QPoint origin = option.rect.topLeft();
  const QSize size = option.rect.size();
  const bool on = index.data(RuleListModel::EnabledRole).toBool();
  paintSwitch(*painter, switchRect(size).translated(origin), on, on ? 1.0 : 0.0, false, true);
  // Both icons are made on the first paint and reused for later rows; edit_ stands for the pair.
  if (edit_.isNull()) {
    edit_ = iconPixmap(Icon::Pencil, palette::color(palette::kMuted), 16);
    remove_ = iconPixmap(Icon::Trash, palette::color(palette::kMuted), 16);
  }
  const QRect edit = editRect(size).translated(origin);
  rows::drawButton(*painter, edit, edit_, {});
  rows::drawButton(*painter, removeRect(size).translated(origin), remove_, {});

  // right() is the last pixel of the switch, hence the + 1. At 300 px the text starts at 56 and is
  // 218 - 10 - 56 = 152 wide.
  const int left = switchRect(size).translated(origin).right() + 1 + kSpacing;
  const int width = edit.left() - kSpacing - left;
  int top = card.top() + kPadY;
  const struct {
    QFont font;
    const char* colour;
    QString text;
  } lines[] = {
      {rows::titleFont(), palette::kInk, index.data().toString()},
      {rows::valueFont(), palette::kTealDark, index.data(RuleListModel::PatternRole).toString()},
      {rows::detailFont(),
       index.data(RuleListModel::StoppedEarlyRole).toBool() ? palette::kAmber : palette::kMuted,
       index.data(RuleListModel::MetaRole).toString()},
  };
  for (const auto& line : lines) {
    const int height = rows::lineHeight(line.font);
    rows::drawLine(*painter, QRect(left, top, width, height), line.font,
                   palette::color(line.colour), line.text);
    top += height + 2;
  }
}

}  // namespace qq
