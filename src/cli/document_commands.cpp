#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/cli_inputs.h"
#include "cli/cli_io.h"
#include "cli/commands.h"
#include "engine/batch.h"
#include "engine/make_id.h"
#include "engine/records_json.h"
#include "engine/scan.h"
#include "engine/utf.h"
#include "import/extract.h"
#include "import/file_types.h"
#include "review/privacy_report.h"

namespace qq::cli {

namespace {

ImportFile importFile(const std::string& path) {
  return ImportFile{
      utf8ToUtf16(std::filesystem::path(path).filename().string()), {}, readBytes(path)};
}

std::string kindName(DocumentKind kind) {
  return utf16ToUtf8(documentKindName(kind));
}

}  // namespace

void addReportCommand(CLI::App& app) {
  struct Options {
    std::string file = "-", profile = "developer", rules, style = "readable", format = "json";
    bool thorough = false;
  };
  auto o = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "report", "Print a privacy report of a text: what was found, never a value");
  command->add_option("FILE", o->file, "The text or document; - for stdin");
  command->add_option("--profile", o->profile, "general or developer (default developer)");
  command->add_option("--rules", o->rules, "Custom rules: a rules backup file or a JSON array");
  command->add_option("--placeholders", o->style, "readable ([EMAIL_1]) or category ([C_1])");
  command->add_option("--format", o->format, "json or markdown (default json)");
  addThoroughFlag(command, o->thorough);
  command->callback([o] {
    if (o->format != "json" && o->format != "markdown")
      throw CliError("Unknown report format \"" + o->format + "\" (use json or markdown)");
    const Settings settings = placeholderSettings(o->style);
    const Profile profile = parseProfileOption(o->profile);
    const auto rules = o->rules.empty() ? std::vector<CustomRule>{} : readRulesFile(o->rules);
    PrivacyReportInput input;
    input.text = readInputText(o->file);
    input.profile = profile;
    input.entities = scanText(input.text, profile, rules, {}, ScanOptions{.thorough = o->thorough});
    input.settings = settings;
    const PrivacyReport report = buildPrivacyReport(input);
    writeStdout(o->format == "json" ? privacyReportToJson(report)
                                    : privacyReportToMarkdown(report));
  });
}

void addBatchCommand(CLI::App& app) {
  struct Options {
    std::vector<std::string> files;
    std::string profile = "developer", rules, output;
    bool thorough = false;
  };
  auto o = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "batch", "Clean several files and print one JSON export without any original value");
  command->add_option("FILE", o->files, "Files to clean (TXT, MD, JSON, YAML, LOG, ENV, PDF, DOCX)")
      ->required();
  command->add_option("--profile", o->profile, "general or developer (default developer)");
  command->add_option("--rules", o->rules, "Custom rules: a rules backup file or a JSON array");
  command->add_option("--output", o->output, "Write the export to this file instead of stdout");
  addThoroughFlag(command, o->thorough);
  command->callback([o] {
    const Profile profile = parseProfileOption(o->profile);
    const auto rules = o->rules.empty() ? std::vector<CustomRule>{} : readRulesFile(o->rules);
    std::vector<BatchFile> files;
    std::size_t failed = 0;
    for (const auto& path : o->files) {
      ImportFile file = importFile(path);
      if (!isAcceptedFile(file)) {
        std::cerr << path << ": Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX\n";
        ++failed;
        continue;
      }
      ExtractResult extracted = extractDocument(file);
      if (!extracted.ok()) {
        std::cerr << path << ": " << utf16ToUtf8(extracted.error) << '\n';
        ++failed;
        continue;
      }
      files.push_back(BatchFile{makeId(u"batch"), file.name, file.bytes.size(),
                                std::move(extracted.document->text),
                                utf8ToUtf16(kindName(extracted.document->kind))});
    }
    if (files.empty()) throw CliError("Could not extract text from this file");
    Settings settings;
    settings.thoroughDetection = o->thorough;
    const std::vector<BatchResult> results = cleanBatch(files, profile, rules, settings);
    const std::string exported = batchExportJson(results);
    if (o->output.empty())
      writeStdout(exported);
    else
      writeFileAtomically(o->output, exported);
    std::cerr << files.size() << " files loaded";
    if (failed > 0) std::cerr << ", " << failed << " failed";
    std::cerr << "\n" << results.size() << " files processed\n";
  });
}

void addExtractCommand(CLI::App& app) {
  auto file = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand("extract", "Print the text QuietQuill reads from a file");
  command->add_option("FILE", *file, "A text, PDF or DOCX file")->required();
  command->callback([file] { writeStdout(utf16ToUtf8(readInputText(*file))); });
}

}  // namespace qq::cli
