/*
 * Turns a tree view into a list as tall as its rows and leaves scrolling to an enclosing scroll
 * area. Model changes, groups opening or closing, and font or style changes all lead to
 * fitHeight(), which queues one measurement and then fixes the widget's height. Clicks and plain
 * key presses go to the owner's handlers where these are set.
 */
#include "ui/views/row_list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>

#include "ui/views/style_classes.h"

namespace qq {

RowListView::RowListView(QWidget* parent) : QTreeView(parent) {
  setClasses(this, QStringLiteral("row-list"));
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setIndentation(0);
  // Stops the user from opening groups by mouse or key; code can still expand them.
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setMouseTracking(true);
  viewport()->setCursor(Qt::PointingHandCursor);
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QTreeView::expanded, this, [this] { fitHeight(); });
  connect(this, &QTreeView::collapsed, this, [this] { fitHeight(); });
}

// The closing fitHeight() covers rows the model already holds, for which no signal will come.
void RowListView::setModel(QAbstractItemModel* model) {
  QTreeView::setModel(model);
  connect(model, &QAbstractItemModel::modelReset, this, [this] { fitHeight(); });
  connect(model, &QAbstractItemModel::layoutChanged, this, [this] { fitHeight(); });
  connect(model, &QAbstractItemModel::rowsInserted, this, [this] { fitHeight(); });
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { fitHeight(); });
  fitHeight();
}

// Descends into open groups only. Two 30 px groups, the first open with three 20 px rows, add 30 +
// 60 + 30 = 120.
void RowListView::addRowsHeight(const QModelIndex& parent, int& height) const {
  const int rows = model()->rowCount(parent);
  for (int row = 0; row < rows; ++row) {
    const QModelIndex index = model()->index(row, 0, parent);
    height += sizeHintForIndex(index).height();
    if (isExpanded(index)) addRowsHeight(index, height);
  }
}

int RowListView::contentHeight() const {
  int height = 0;
  if (model() != nullptr) addRowsHeight(rootIndex(), height);
  return height;
}

void RowListView::fitHeight() {
  // A reset followed by several groups opening measures the rows once, on the next turn.
  if (fitPending_) return;
  fitPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before measuring, so a change that arrives during the resize can queue another
        // pass.
        fitPending_ = false;
        const int height = contentHeight() + 2 * frameWidth();
        // The minimum is compared too, because the height can match by chance without having been
        // fixed.
        if (this->height() != height || minimumHeight() != height) setFixedHeight(height);
      },
      Qt::QueuedConnection);
}

void RowListView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  QTreeView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && index.isValid() && click_) {
    click_(index, at - visualRect(index).topLeft());
  }
}

void RowListView::keyPressEvent(QKeyEvent* event) {
  // The keypad flag is ignored, so keypad Enter counts as plain Enter. Other modifiers, or a
  // handler returning false, leave the key to the tree view.
  if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentIndex().isValid() &&
      key_ && key_(currentIndex(), event->key())) {
    return;
  }
  QTreeView::keyPressEvent(event);
}

void RowListView::scrollTo(const QModelIndex& index, ScrollHint) {
  // The view never scrolls itself; the side pane's scroll area brings the row into sight.
  if (!index.isValid()) return;
  for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(up);
    if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(this)) {
      continue;
    }
    const QRect row = visualRect(index);
    const QPoint centre = viewport()->mapTo(area->widget(), row.center());
    // The margin reaches from the row's centre to 8 px past its edge: 28 px for a 40 px row.
    area->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2 + 8);
    return;
  }
}

void RowListView::changeEvent(QEvent* event) {
  QTreeView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitHeight();
}

}  // namespace qq
