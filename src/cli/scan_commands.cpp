#include <memory>

#include "cli/cli_inputs.h"
#include "cli/cli_io.h"
#include "cli/commands.h"
#include "engine/records_json.h"
#include "engine/redaction.h"
#include "engine/restore.h"
#include "engine/scan.h"
#include "engine/utf.h"

namespace qq::cli {

namespace {

// Options shared by the commands that scan a text.
struct ScanArguments {
  std::string file = "-";
  std::string profile = "developer";
  std::string rules;
  bool thorough = false;

  void addTo(CLI::App* command) {
    command->add_option("FILE", file,
                        "Text, Markdown, JSON, YAML, log, env, PDF or DOCX file; - for stdin");
    command->add_option("--profile", profile, "general or developer (default developer)");
    command->add_option("--rules", rules,
                        "Custom rules: a rules backup file or a JSON array of rules");
    addThoroughFlag(command, thorough);
  }

  std::vector<Entity> scan(const std::vector<ManualMark>& marks = {}) const {
    const Profile p = parseProfileOption(profile);
    const std::vector<CustomRule> customRules =
        rules.empty() ? std::vector<CustomRule>{} : readRulesFile(rules);
    text = readInputText(file);
    return scanText(text, p, customRules, marks, ScanOptions{.thorough = thorough});
  }

  mutable std::u16string text;
};

}  // namespace

void addScanCommand(CLI::App& app) {
  auto options = std::make_shared<ScanArguments>();
  auto marks = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand("scan", "Print the detections of a text as JSON");
  options->addTo(command);
  command->add_option("--marks", *marks, "Manual marks: a JSON array of {id, start, end, type}");
  command->callback([options, marks] {
    const std::vector<ManualMark> manual =
        marks->empty() ? std::vector<ManualMark>{} : readMarksFile(*marks);
    writeStdout(dumpPretty(toJsonArray(options->scan(manual))));
  });
}

void addCleanCommand(CLI::App& app) {
  auto options = std::make_shared<ScanArguments>();
  auto style = std::make_shared<std::string>("readable");
  auto mappingOut = std::make_shared<std::string>();
  auto asJson = std::make_shared<bool>(false);
  CLI::App* command = app.add_subcommand(
      "clean", "Replace detections with placeholders and print the cleaned text");
  options->addTo(command);
  command->add_option("--placeholders", *style, "readable ([EMAIL_1]) or category ([C_1])");
  command->add_option("--mapping-out", *mappingOut,
                      "Write the placeholder mapping to this JSON file");
  command->add_flag("--json", *asJson, "Print cleanedText, mappings and redactedEntities as JSON");
  command->callback([options, style, mappingOut, asJson] {
    const Settings settings = placeholderSettings(*style);
    const std::vector<Entity> entities = options->scan();
    const RedactionResult result = redactText(options->text, entities, settings);
    const std::string output =
        *asJson ? dumpPretty(toJson(result)) : utf16ToUtf8(result.cleanedText);
    if (!mappingOut->empty())
      writeFileAtomically(*mappingOut, dumpPretty(toJsonArray(result.mappings)));
    writeStdout(output);
  });
}

void addRestoreCommand(CLI::App& app) {
  auto file = std::make_shared<std::string>("-");
  auto mapping = std::make_shared<std::string>();
  CLI::App* command =
      app.add_subcommand("restore", "Put the original values back into an AI reply");
  command->add_option("FILE", *file, "The reply with placeholders; - for stdin");
  command->add_option("--mapping", *mapping, "The mapping JSON written by clean --mapping-out")
      ->required();
  command->callback([file, mapping] {
    const std::vector<MappingEntry> entries = readMappingFile(*mapping);
    writeStdout(utf16ToUtf8(restorePlaceholders(readInputText(*file), entries)));
  });
}

}  // namespace qq::cli
