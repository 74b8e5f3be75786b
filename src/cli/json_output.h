#pragma once

#include <string>

#include "engine/records_json.h"

namespace qq::cli {

// JSON as the command line prints and writes it: indented by two spaces, ending with a line
// feed like any text file.
inline std::string jsonDocument(const Json& json) {
  return dumpPretty(json) + '\n';
}

}  // namespace qq::cli
