#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

namespace qq {

// Paints a BatchFilesModel row: name and size, then either the "{n} high" badge with the Load
// button or "Queued".
class BatchFilesDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Where a row of `size` draws its Load button reading `text`, relative to the row.
  static QRect loadRect(const QSize& size, const QString& text);

 private:
  mutable QPixmap loadIcon_;
};

}  // namespace qq
