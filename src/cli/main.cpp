#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <string>

#include "app_info.h"
#include "cli/cli_io.h"
#include "cli/commands.h"
#include "cli/process_end.h"
#include "cli/usage_error.h"
#include "engine/utf.h"

namespace {

constexpr std::string_view kProgram = "quietquill-cli";

int fail(const qq::Error& error) {
  qq::cli::reportError(kProgram, error);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "QuietQuill: find secrets and personal data in a text, replace them with "
      "placeholders and restore them later. Everything stays on this machine.",
      "quietquill-cli"};
  // Wide enough for "--placeholders readable|category"; subcommands copy it when added.
  app.get_formatter()->column_width(36);
  // As with most Unix tools, an option given twice takes its last value.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_version_flag("-V,--version", "quietquill-cli " + std::string(qq::kAppVersion));
  app.require_subcommand(1);
  app.footer(
      "Exit status: 0 done, 1 error, 2 usage error; scan and report --exit-code N: N when "
      "anything was found.");
  qq::cli::CommandOutcome outcome;
  qq::cli::addScanCommand(app, outcome);
  qq::cli::addCleanCommand(app, outcome);
  qq::cli::addRestoreCommand(app, outcome);
  qq::cli::addReportCommand(app, outcome);
  qq::cli::addBatchCommand(app, outcome);
  qq::cli::addExtractCommand(app, outcome);
  qq::cli::addRulesCommand(app, outcome);
  qq::cli::addSessionCommand(app, outcome);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    qq::cli::reportUsageError(app, e);
    return qq::cli::kUsageExitStatus;
  } catch (const std::exception& e) {
    // A library failing in a way no command foresees still ends as one line.
    return fail({qq::ErrorKind::Internal, qq::utf8ToUtf16(e.what())});
  }
  // The parser and every static object are left to the process's end.
  qq::cli::endProcess(outcome.status.ok() ? outcome.exitStatus : fail(outcome.status.error()));
}
