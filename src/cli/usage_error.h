#pragma once

#include <CLI/CLI.hpp>

namespace qq::cli {

// Exit status of a command line that cannot be run as written.
inline constexpr int kUsageExitStatus = 2;

// Prints a mistake in the command line on stderr as "quietquill-cli: <what was wrong>", naming
// the unknown option, command or argument, then where to find the command's help.
void reportUsageError(const CLI::App& app, const CLI::ParseError& error);

}  // namespace qq::cli
