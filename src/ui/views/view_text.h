#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "ui/shared_text.h"

namespace qq {

// The tooltip of the thorough-detection switches in the top bar and the Privacy panel.
QString thoroughDetectionTip();

}  // namespace qq
