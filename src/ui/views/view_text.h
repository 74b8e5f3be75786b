#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "ui/workspace.h"

namespace qq {

// An English interface text in the workspace's current language.
QString t(const Workspace& workspace, std::u16string_view english);

inline QString qs(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace qq
