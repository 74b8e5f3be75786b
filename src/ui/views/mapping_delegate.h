#pragma once

#include <QStyledItemDelegate>

namespace qq {

// Paints a MappingModel row: the placeholder with the masked original at its right, and the
// entity label under it.
class MappingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace qq
