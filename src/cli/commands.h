#pragma once

#include <CLI/CLI.hpp>

namespace qq::cli {

// Each adds one subcommand whose callback does the whole job or throws CliError.
void addScanCommand(CLI::App& app);
void addCleanCommand(CLI::App& app);
void addRestoreCommand(CLI::App& app);

}  // namespace qq::cli
