#pragma once

#include <CLI/CLI.hpp>
#include <utility>

#include "engine/result.h"

namespace qq::cli {

// What the command that ran left behind: its failure, or the exit status it asks for.
struct CommandOutcome {
  Status status = succeeded();
  // 0, or the --exit-code of a command that found something.
  int exitStatus = 0;
};

// Makes `run` (returning Status) the subcommand's job; its result lands in `outcome`.
template <class Run>
void onRun(CLI::App* command, CommandOutcome& outcome, Run run) {
  command->callback([&outcome, run = std::move(run)] { outcome.status = run(); });
}

// The same for a job returning the exit status it ends with.
template <class Run>
void onRunWithExitStatus(CLI::App* command, CommandOutcome& outcome, Run run) {
  command->callback([&outcome, run = std::move(run)] {
    const Result<int> exitStatus = run();
    if (exitStatus.ok())
      outcome.exitStatus = exitStatus.value();
    else
      outcome.status = exitStatus.error();
  });
}

// Each adds one subcommand whose callback does the whole job and leaves its result in
// `outcome`; main reports a failure.
void addScanCommand(CLI::App& app, CommandOutcome& outcome);
void addCleanCommand(CLI::App& app, CommandOutcome& outcome);
void addRestoreCommand(CLI::App& app, CommandOutcome& outcome);
void addReportCommand(CLI::App& app, CommandOutcome& outcome);
void addBatchCommand(CLI::App& app, CommandOutcome& outcome);
void addExtractCommand(CLI::App& app, CommandOutcome& outcome);
void addRulesCommand(CLI::App& app, CommandOutcome& outcome);
void addSessionCommand(CLI::App& app, CommandOutcome& outcome);

}  // namespace qq::cli
