#pragma once

// What the benchmarks of the whole window share: an offscreen application and a file chooser
// that never chooses.
#include <QApplication>
#include <QStringList>

#include "ui/views/file_chooser.h"

namespace qq::bench {

class NoFiles final : public FileChooser {
 public:
  QStringList choose(QWidget*, Kind, bool) override { return {}; }
};

// One offscreen application per benchmark program, created on first use.
inline void ensureOffscreenApp() {
  static int argc = 3;
  static char name[] = "bench";
  static char platformFlag[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {name, platformFlag, platform, nullptr};
  // Left alive at exit: destroying it after Qt's own globals are gone crashes.
  static const QApplication* app = new QApplication(argc, argv);
  (void)app;
}

}  // namespace qq::bench
