#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "ui/shared_text.h"
#include "ui/workspace.h"

namespace qq {

// An English text of the shared translation context; the installed translator follows the
// workspace's language. The views use tr() or sharedText(); the per-row detections list that
// bench/ compares the item model against still calls this.
QString t(const Workspace& workspace, std::u16string_view english);

// The tooltip of the thorough-detection switches in the top bar and the Privacy panel.
QString thoroughDetectionTip();

inline QString qs(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace qq
