#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <string>

#include "app_info.h"
#include "cli/cli_io.h"
#include "cli/commands.h"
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
  app.set_version_flag("--version", "quietquill-cli " + std::string(qq::kAppVersion));
  app.require_subcommand(1);
  qq::Status outcome = qq::succeeded();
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
    app.exit(e);
    return 2;
  } catch (const std::exception& e) {
    // A library failing in a way no command foresees still ends as one line.
    return fail({qq::ErrorKind::Internal, qq::utf8ToUtf16(e.what())});
  }
  return outcome.ok() ? 0 : fail(outcome.error());
}
