#pragma once

#include "shell/app_context.h"

namespace qq {

// QuietQuill as the shell presents it: the names and version from app_info.h and the
// product icon painted at 32 x 32.
AppContext make_app_context();

}  // namespace qq
