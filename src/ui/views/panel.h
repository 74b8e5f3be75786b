#pragma once

#include <QWidget>

#include "ui/views/file_chooser.h"
#include "ui/workspace_state.h"

namespace qq {

// The content of one side-pane tab. It lives only while its tab is active; makePanel connects
// it to the changes of what it shows, and refresh() draws it from the models.
class Panel : public QWidget {
 public:
  explicit Panel(ViewEnv env, QWidget* parent = nullptr)
      : QWidget(parent), env_(env), workspace_(env.workspace) {}
  virtual void refresh() = 0;

 protected:
  ViewEnv env_;
  Workspace& workspace_;
};

}  // namespace qq
