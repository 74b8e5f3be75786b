#pragma once

#include <QLabel>

#include "ui/models/mapping_model.h"
#include "ui/views/controls.h"
#include "ui/views/panel.h"
#include "ui/views/row_list_view.h"

namespace qq {

// The active mapping: a warning while it holds originals, its size with Export and Clear All,
// and one row per placeholder with the original masked.
class MappingPanel : public Panel {
  Q_OBJECT

 public:
  explicit MappingPanel(ViewEnv env, QWidget* parent = nullptr);
  void refresh() override;

 private:
  // The one place that reads the workspace's mapping into the model.
  void feedList();

  Box* warning_;
  QLabel* warningTitle_;
  QLabel* warningDetail_;
  QLabel* count_;
  ActionButton* export_;
  ActionButton* clearAll_;
  QLabel* empty_;
  // The model belongs to the list, so it outlives the list's use of it.
  RowListView* list_;
  MappingModel* model_;
};

}  // namespace qq
