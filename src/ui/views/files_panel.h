#pragma once

#include <vector>

#include <QLabel>
#include <QVBoxLayout>

#include "ui/views/controls.h"
#include "ui/views/elided_label.h"
#include "ui/views/panel.h"

namespace qq {

// Batch cleaning: add and process files, the totals, the safe export and one row per file.
class FilesPanel : public Panel {
 public:
  explicit FilesPanel(ViewEnv env, QWidget* parent = nullptr);
  void refresh() override;

 private:
  struct Tile {
    QLabel* count;
    QLabel* label;
  };
  struct FileRow {
    Box* box;
    ElidedLabel* name;
    QLabel* size;
    QLabel* risk;
    ActionButton* load;
    QLabel* queued;
  };

  void addFiles();
  Tile makeTile(QWidget* parent, const QString& objectName);
  FileRow makeRow(std::size_t index);
  void refreshRows();

  ActionButton* add_;
  ActionButton* process_;
  QLabel* activity_;
  Tile files_;
  Tile entities_;
  Tile highRisk_;
  ActionButton* export_;
  ActionButton* clear_;
  QLabel* empty_;
  QVBoxLayout* list_;
  std::vector<FileRow> rows_;
};

}  // namespace qq
