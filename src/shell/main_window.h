#pragma once

#include <QMainWindow>

#include "shell/app_context.h"

namespace qq {

// The window "main": 1280 x 820, at least 1040 x 700, centred on the primary screen. Until
// the workspace is plugged in with set_content it shows the product name.
class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(const AppContext& context);

  void set_content(QWidget* content);
};

}  // namespace qq
