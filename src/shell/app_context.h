#pragma once

#include <QImage>
#include <QString>

namespace qq {

// The immutable description of the application handed to the shell at start.
struct AppContext {
  QString product_name;
  QString version;
  QString description;
  QString identifier;
  QImage icon;  // 32 x 32, RGBA 8888
};

}  // namespace qq
