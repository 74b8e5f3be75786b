#pragma once

#include <optional>
#include <vector>

#include <QLabel>
#include <QVBoxLayout>

#include "engine/entity.h"
#include "ui/views/controls.h"
#include "ui/views/panel.h"

namespace qq {

// The active mapping: a warning while it holds originals, its size with Export and Clear All,
// and one row per placeholder with the original masked.
class MappingPanel : public Panel {
 public:
  explicit MappingPanel(ViewEnv env, QWidget* parent = nullptr);
  void refresh() override;

 private:
  struct Shown {
    Language language = Language::En;
    std::vector<MappingEntry> mappings;
    bool operator==(const Shown&) const = default;
  };
  void showRows(const std::vector<MappingEntry>& mappings);

  Box* warning_;
  QLabel* warningTitle_;
  QLabel* warningDetail_;
  QLabel* count_;
  ActionButton* export_;
  ActionButton* clearAll_;
  QLabel* empty_;
  QWidget* rows_;
  QVBoxLayout* rowsLayout_;
  std::optional<Shown> shown_;
};

}  // namespace qq
