#pragma once

#include <string>
#include <string_view>

#include "engine/result.h"

namespace qq::cli {

// Writes the whole file or nothing, readable by its owner alone from the first byte on: a
// temporary file in the same folder, created with mode 0600, synced to disk, then renamed over
// the old file.
Status writePrivateFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace qq::cli
