#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QVBoxLayout>

#include "engine/entity.h"
#include "ui/views/controls.h"
#include "ui/views/entity_row.h"

namespace qq {

class Workspace;

// The line icon that stands for a detection category.
Icon categoryIcon(Category category);

// One category of the detections list: a summary line that opens and closes the group, the
// Enable all / Disable all buttons and one row per entity.
class EntityGroup : public QWidget {
 public:
  EntityGroup(Workspace& workspace, Category category, QWidget* parent = nullptr);

  // The category's entities in list order, with the current language's texts. The group opens
  // when it gains its first entity and closes when it loses its last; in between only a click
  // on the summary line opens or closes it.
  void setEntities(const std::vector<const Entity*>& entities,
                   const std::map<std::u16string, std::u16string>& placeholders,
                   const std::optional<std::u16string>& selectedId);

 private:
  void setOpen(bool open);
  void fillRows();

  struct ShownRow {
    Entity entity;
    QString placeholder;
    bool selected = false;
  };

  Workspace& workspace_;
  Category category_;
  RowButton* summary_;
  QLabel* name_;
  QLabel* count_;
  QWidget* body_;
  QLabel* empty_;
  QWidget* actions_;
  ActionButton* enableAll_;
  ActionButton* disableAll_;
  QVBoxLayout* rowsLayout_;
  std::vector<ShownRow> shown_;
  std::vector<EntityRow*> rows_;  // the first shown_.size() are visible, the rest wait hidden
  bool fillPending_ = false;
  bool open_ = false;
  std::optional<std::size_t> shownCount_;
};

}  // namespace qq
