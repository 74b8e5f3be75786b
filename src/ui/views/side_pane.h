#pragma once

#include <array>

#include <QScrollArea>

#include "ui/views/controls.h"
#include "ui/views/panel.h"
#include "ui/workspace_state.h"

namespace qq {

// The panel of a tab, connected so it redraws on the changes of what it shows alone.
Panel* makePanel(Tab tab, ViewEnv env);

// The tab bar and the panel of the active tab. Only that panel exists: choosing another tab
// discards it, so its view-local state starts fresh next time.
class SidePane : public Box {
  Q_OBJECT

 public:
  SidePane(ViewEnv env, QWidget* parent = nullptr);
  Panel* panel() const { return panel_; }

 private:
  void showTabs();
  void showPanel();

  ViewEnv env_;
  Box* tabbar_;
  std::array<ActionButton*, 6> tabs_{};
  QScrollArea* scroll_;
  Panel* panel_ = nullptr;
};

}  // namespace qq
