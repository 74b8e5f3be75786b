#pragma once

#include <functional>

#include <QTreeView>

namespace qq {

// A list of painted rows (flat, or groups of rows) that is as tall as its rows: the side pane
// scrolls it together with the rest of the panel and follows the current row. The view holds no
// selection of its own; the owner acts on clicks and keys.
class RowListView : public QTreeView {
 public:
  // `at` is the click's position inside the row.
  using ClickHandler = std::function<void(const QModelIndex& index, const QPoint& at)>;
  // A key pressed on the current row; true when the owner acted on it.
  using KeyHandler = std::function<bool(const QModelIndex& index, int key)>;

  explicit RowListView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  void onClick(ClickHandler handler) { click_ = std::move(handler); }
  void onKey(KeyHandler handler) { key_ = std::move(handler); }
  // The height of every shown row; the view keeps itself this tall.
  int contentHeight() const;
  // The current row comes into sight through the side pane's scroll area.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void fitHeight();
  void addRowsHeight(const QModelIndex& parent, int& height) const;

  ClickHandler click_;
  KeyHandler key_;
  bool fitPending_ = false;
};

}  // namespace qq
