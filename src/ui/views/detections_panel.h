#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>

#include "engine/entity.h"
#include "ui/views/controls.h"
#include "ui/views/entity_group.h"
#include "ui/views/panel.h"

namespace qq {

// Score tiles per category, the privacy report card and the detections grouped by category.
class DetectionsPanel : public Panel {
 public:
  explicit DetectionsPanel(ViewEnv env, QWidget* parent = nullptr);
  void refresh() override;

 private:
  struct Tile {
    QLabel* count;
    QLabel* name;
  };
  // What the groups last showed; the rows are redrawn only when one of these changes.
  struct Shown {
    Language language = Language::En;
    std::vector<Entity> entities;
    std::map<std::u16string, std::u16string> placeholders;
    std::optional<std::u16string> selectedId;
    bool operator==(const Shown&) const = default;
  };
  bool showsCurrentList() const;

  std::array<Tile, kCategories.size()> tiles_{};
  QLabel* reportTitle_;
  QLabel* reportDetail_;
  ActionButton* reportJson_;
  ActionButton* reportMarkdown_;
  std::array<EntityGroup*, kCategories.size()> groups_{};
  std::optional<Shown> shown_;
};

}  // namespace qq
