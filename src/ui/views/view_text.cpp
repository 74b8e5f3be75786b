/*
 * Looks the tooltip up at each call under a fixed translation context, so callers must fetch it
 * again after a language change.
 */
#include "ui/views/view_text.h"

#include <QCoreApplication>

namespace qq {

QString thoroughDetectionTip() {
  return QCoreApplication::translate(
      "ThoroughDetection",
      "Also finds names, addresses, organisations, phone numbers in every format, grouped card "
      "and ID numbers and loose secrets in ordinary prose, and every other occurrence of what it "
      "found. Long texts take longer to scan.");
}

}  // namespace qq
