#pragma once

#include <string>
#include <string_view>

#include "engine/result.h"

namespace qq::cli {

// The one way the command line reports an error: "SOURCE: message" as one line on stderr.
// The failure that ends a command comes from "quietquill-cli" (exit status 1); a batch names
// the file it skips.
void reportError(std::string_view source, const Error& error);

// The raw bytes of FILE, or of stdin for "-", through the core's file reader; files meant as
// inputs are text-sized.
Result<std::string> readInputBytes(const std::string& path);

// Writes the whole file or nothing: a partial file never replaces an existing one.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

void writeStdout(std::string_view bytes);

}  // namespace qq::cli
