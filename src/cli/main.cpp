#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "app_info.h"
#include "cli/cli_io.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
  CLI::App app{
      "QuietQuill: find secrets and personal data in a text, replace them with "
      "placeholders and restore them later. Everything stays on this machine.",
      "quietquill-cli"};
  app.set_version_flag("--version", "quietquill-cli " + std::string(qq::kAppVersion));
  app.require_subcommand(1);
  qq::cli::addScanCommand(app);
  qq::cli::addCleanCommand(app);
  qq::cli::addRestoreCommand(app);
  qq::cli::addReportCommand(app);
  qq::cli::addBatchCommand(app);
  qq::cli::addExtractCommand(app);
  qq::cli::addRulesCommand(app);
  qq::cli::addSessionCommand(app);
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
  } catch (const qq::cli::CliError& e) {
    std::cerr << "quietquill-cli: " << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "quietquill-cli: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
