#pragma once

#include <array>
#include <optional>

#include <QScrollArea>

#include "ui/views/controls.h"
#include "ui/views/panel.h"
#include "ui/workspace_state.h"

namespace qq {

// The tab bar and the panel of the active tab. Only that panel exists: choosing another tab
// discards it, so its view-local state starts fresh next time.
class SidePane : public Box {
  Q_OBJECT

 public:
  SidePane(ViewEnv env, QWidget* parent = nullptr);
  void refresh();
  Panel* panel() const { return panel_; }

 private:
  ViewEnv env_;
  Box* tabbar_;
  std::array<ActionButton*, 6> tabs_{};
  QScrollArea* scroll_;
  Panel* panel_ = nullptr;
  std::optional<Tab> shownTab_;
};

}  // namespace qq
