#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace qq {

// Where the views ask the user for files. The app shows the system dialog; tests answer.
class FileChooser {
 public:
  enum class Kind { Documents, RulesBackup };
  virtual ~FileChooser() = default;
  // The chosen paths in the order given; empty when the user cancels.
  virtual QStringList choose(QWidget* parent, Kind kind, bool several) = 0;
};

class DialogFileChooser : public FileChooser {
 public:
  QStringList choose(QWidget* parent, Kind kind, bool several) override;
};

// The views' view of the app: the one workspace and the file chooser.
class Workspace;
struct ViewEnv {
  Workspace& workspace;
  FileChooser& chooser;
};

}  // namespace qq
