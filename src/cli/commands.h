#pragma once

#include <CLI/CLI.hpp>

namespace qq::cli {

// Each adds one subcommand whose callback does the whole job or throws CliError.
void addScanCommand(CLI::App& app);
void addCleanCommand(CLI::App& app);
void addRestoreCommand(CLI::App& app);
void addReportCommand(CLI::App& app);
void addBatchCommand(CLI::App& app);
void addExtractCommand(CLI::App& app);
void addRulesCommand(CLI::App& app);
void addSessionCommand(CLI::App& app);

}  // namespace qq::cli
