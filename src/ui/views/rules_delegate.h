#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

namespace qq {

// Paints a RuleListModel row: the switch, the rule's name, pattern and mode · type, then the edit
// and remove buttons.
class RulesDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Where a row of `size` draws its parts, relative to the row.
  static QRect switchRect(const QSize& size);
  static QRect editRect(const QSize& size);
  static QRect removeRect(const QSize& size);

 private:
  mutable QPixmap edit_;
  mutable QPixmap remove_;
};

}  // namespace qq
