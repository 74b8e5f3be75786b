#pragma once

#include <QImage>

#include "shell/app_context.h"

namespace qq::test {

// What the app hands the shell, with a plain square for the icon.
inline AppContext test_context() {
  QImage icon(32, 32, QImage::Format_RGBA8888);
  icon.fill(Qt::darkCyan);
  return {QStringLiteral("QuietQuill"), QStringLiteral("1.2.3"),
          QStringLiteral("A shell under test"), QStringLiteral("test.quietquill.Shell"), icon};
}

}  // namespace qq::test
