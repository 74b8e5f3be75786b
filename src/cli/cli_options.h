#pragma once

#include <CLI/CLI.hpp>
#include <initializer_list>
#include <string>

#include "import/extraction_options.h"

namespace qq::cli {

// An option taking one of a fixed set of words; help shows them as "a|b" and any other value is
// a usage error naming the choices.
CLI::Option* addChoiceOption(CLI::App* command, const std::string& name, std::string& value,
                             std::initializer_list<const char*> choices,
                             const std::string& description);

// --profile general|developer, and --placeholders readable|category.
void addProfileOption(CLI::App* command, std::string& profile);
void addPlaceholderStyleOption(CLI::App* command, std::string& style);

// An option or argument naming a file; help shows FILE.
CLI::Option* addFileOption(CLI::App* command, const std::string& name, std::string& path,
                           const std::string& description);

// --exit-code N of the commands that find things: N in 1..125 (126 and up mean the shell
// could not run or a signal ended the program).
void addExitCodeOption(CLI::App* command, int& exitCode);

// --pdf-timeout SECONDS of the commands that read documents: how long reading one PDF may take
// (a whole number of seconds, 1 or more; default 60).
void addPdfTimeoutOption(CLI::App* command, int& seconds);
inline constexpr int kDefaultPdfTimeoutSeconds = static_cast<int>(kDefaultPdfTimeout.count());

}  // namespace qq::cli
