#pragma once

#include <QLabel>

#include "ui/models/batch_files_model.h"
#include "ui/views/controls.h"
#include "ui/views/panel.h"
#include "ui/views/row_list_view.h"

namespace qq {

// Batch cleaning: add and process files, the totals, the safe export and one row per file.
class FilesPanel : public Panel {
  Q_OBJECT

 public:
  explicit FilesPanel(ViewEnv env, QWidget* parent = nullptr);
  void refresh() override;

 private:
  struct Tile {
    QLabel* count;
    QLabel* label;
  };

  void addFiles();
  Tile makeTile(QWidget* parent, const QString& objectName);
  // The one place that reads the workspace's batch into the model.
  void feedList();
  void loadRow(const QModelIndex& index);

  ActionButton* add_;
  ActionButton* process_;
  QLabel* activity_;
  // Shown while files load; stops the load, a PDF being read included.
  ActionButton* cancelLoad_;
  Tile files_;
  Tile entities_;
  Tile highRisk_;
  ActionButton* export_;
  ActionButton* clear_;
  QLabel* empty_;
  // The model belongs to the list, so it outlives the list's use of it.
  RowListView* list_;
  BatchFilesModel* model_;
};

}  // namespace qq
