#pragma once

#include <CLI/CLI.hpp>
#include <utility>

#include "engine/result.h"

namespace qq::cli {

// Makes `run` (returning Status) the subcommand's job; its result lands in `outcome`.
template <class Run>
void onRun(CLI::App* command, Status& outcome, Run run) {
  command->callback([&outcome, run = std::move(run)] { outcome = run(); });
}

// Each adds one subcommand whose callback does the whole job and leaves its result in
// `outcome`; main reports a failure.
void addScanCommand(CLI::App& app, Status& outcome);
void addCleanCommand(CLI::App& app, Status& outcome);
void addRestoreCommand(CLI::App& app, Status& outcome);
void addReportCommand(CLI::App& app, Status& outcome);
void addBatchCommand(CLI::App& app, Status& outcome);
void addExtractCommand(CLI::App& app, Status& outcome);
void addRulesCommand(CLI::App& app, Status& outcome);
void addSessionCommand(CLI::App& app, Status& outcome);

}  // namespace qq::cli
