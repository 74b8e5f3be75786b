#pragma once

// The detections list as it was built before the item models: one widget per row, built a batch
// at a time between events. Kept only as the benchmark's reference.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QVBoxLayout>

#include "engine/entity.h"
#include "ui/views/controls.h"
#include "ui/views/elided_label.h"

namespace qq {

class Workspace;

// The theme rules the per-row widgets were drawn with, to add to the theme for them.
QString perRowStyleSheet();

// One detection in the list: risk badge, label, value preview, placeholder, confidence and the
// switch. A click, Enter or Space selects the entity; the switch toggles it without selecting.
class PerRowEntity : public RowButton {
 public:
  explicit PerRowEntity(Workspace& workspace, QWidget* parent = nullptr);

  // Shows the entity in the current language; only what changed is touched, so a focused row
  // keeps its focus.
  void setEntity(const Entity& entity, const QString& placeholder, bool selected);
  const std::u16string& entityId() const { return id_; }

 private:
  Workspace& workspace_;
  std::u16string id_;
  QLabel* risk_;
  ElidedLabel* label_;
  ElidedLabel* value_;
  QLabel* placeholder_;
  QLabel* confidence_;
  Switch* switch_;
};

// One category of the detections list: a summary line that opens and closes the group, the
// Enable all / Disable all buttons and one row per entity.
class PerRowGroup : public QWidget {
 public:
  PerRowGroup(Workspace& workspace, Category category, QWidget* parent = nullptr);

  // The category's entities in list order, with the current language's texts. The group opens
  // when it gains its first entity and closes when it loses its last; in between only a click
  // on the summary line opens or closes it.
  void setEntities(const std::vector<const Entity*>& entities,
                   const std::map<std::u16string, std::u16string>& placeholders,
                   const std::optional<std::u16string>& selectedId);

  bool filled() const { return rows_.size() >= shown_.size(); }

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
  std::vector<PerRowEntity*> rows_;  // the first shown_.size() are visible, the rest wait hidden
  bool fillPending_ = false;
  bool open_ = false;
  std::optional<std::size_t> shownCount_;
};

// The six groups fed from the workspace as the old panel fed them.
class PerRowDetectionsList : public QWidget {
 public:
  explicit PerRowDetectionsList(Workspace& workspace, QWidget* parent = nullptr);
  void refresh();
  bool filled() const;

 private:
  Workspace& workspace_;
  std::array<PerRowGroup*, kCategories.size()> groups_{};
};

}  // namespace qq
