#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <QLabel>

#include "engine/entity.h"
#include "ui/models/detections_model.h"
#include "ui/views/controls.h"
#include "ui/views/detections_delegate.h"
#include "ui/views/panel.h"
#include "ui/views/row_list_view.h"

namespace qq {

// Score tiles per category, the privacy report card and the detections grouped by category.
class DetectionsPanel : public Panel {
  Q_OBJECT

 public:
  explicit DetectionsPanel(ViewEnv env, QWidget* parent = nullptr);
  void refresh() override;

 private:
  struct Tile {
    QLabel* count;
    QLabel* name;
  };
  // How one category group shows: open or closed, and how many entities it showed last.
  struct Group {
    bool open = false;
    std::optional<std::size_t> shownCount;
  };
  // The one place that reads the workspace's detections into the model.
  void feedList();
  // A group opens when it gains its first entity and closes when it loses its last; in between
  // only a click on its summary line opens or closes it.
  void showGroups();
  void setGroupOpen(std::size_t group, bool open);
  void showGroupActions(std::size_t group);
  void clickRow(const QModelIndex& index, const QPoint& at);
  // On an entity, Space switches it and Enter selects it; on a group line both open or close it.
  bool keyOnRow(const QModelIndex& index, int key);
  void activateRow(const QModelIndex& index);

  std::array<Tile, kCategories.size()> tiles_{};
  QLabel* reportTitle_;
  QLabel* reportDetail_;
  ActionButton* reportJson_;
  ActionButton* reportMarkdown_;
  // The model and the delegate belong to the list, so they outlive its use of them.
  RowListView* list_;
  DetectionsModel* model_;
  std::array<Group, kCategories.size()> groups_{};
};

}  // namespace qq
