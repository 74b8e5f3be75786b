#pragma once

#include <array>
#include <optional>

#include <QPixmap>
#include <QStyledItemDelegate>

#include "engine/entity.h"
#include "ui/views/icons.h"

namespace qq {

// The line icon that stands for a detection category.
Icon categoryIcon(Category category);

// Paints the rows of a DetectionsModel: the group summary line (icon, name, count, triangle),
// the group's empty line, and the entity card with risk badge, label, value preview,
// placeholder chip, confidence and switch. Every row of a kind has one height, switched on or
// off.
class DetectionsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Where an entity row of `size` draws its switch, relative to the row.
  static QRect switchRect(const QSize& size);
  static int actionsHeight();

 private:
  void paintGroup(QPainter& painter, const QStyleOptionViewItem& option,
                  const QModelIndex& index) const;
  void paintEntity(QPainter& painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;
  const QPixmap& groupIcon(Category category) const;
  struct Heights {
    int group = 0;
    int empty = 0;
    int entity = 0;
  };
  static Heights measure();

  mutable std::optional<Heights> heights_;
  mutable std::array<QPixmap, kCategories.size()> icons_;
};

}  // namespace qq
