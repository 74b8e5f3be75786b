#pragma once

#include <QString>

namespace qq {

// A failure of a platform facility, described in words for stderr or the caller.
struct ShellError {
  QString message;
};

}  // namespace qq
