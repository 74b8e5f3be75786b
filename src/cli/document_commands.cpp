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
#include "review/privacy_report.h"

namespace qq::cli {

void addReportCommand(CLI::App& app, Status& outcome) {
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
  onRun(command, outcome, [o]() -> Status {
    if (o->format != "json" && o->format != "markdown")
      return Status::failure(
          ErrorKind::Invalid,
          u"Unknown report format \"" + utf8ToUtf16(o->format) + u"\" (use json or markdown)");
    const Result<Settings> settings = placeholderSettings(o->style);
    if (!settings.ok()) return settings.error();
    const Result<Profile> profile = parseProfileOption(o->profile);
    if (!profile.ok()) return profile.error();
    const Result<std::vector<CustomRule>> rules = readRulesFile(o->rules);
    if (!rules.ok()) return rules.error();
    Result<std::u16string> text = readInputText(o->file);
    if (!text.ok()) return text.error();
    PrivacyReportInput input;
    input.text = std::move(text).value();
    input.profile = profile.value();
    input.entities = scanText(input.text, profile.value(), rules.value(), {},
                              ScanOptions{.thorough = o->thorough});
    input.settings = settings.value();
    const PrivacyReport report = buildPrivacyReport(input);
    writeStdout(o->format == "json" ? privacyReportToJson(report)
                                    : privacyReportToMarkdown(report));
    return succeeded();
  });
}

void addBatchCommand(CLI::App& app, Status& outcome) {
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
  onRun(command, outcome, [o]() -> Status {
    const Result<Profile> profile = parseProfileOption(o->profile);
    if (!profile.ok()) return profile.error();
    const Result<std::vector<CustomRule>> rules = readRulesFile(o->rules);
    if (!rules.ok()) return rules.error();
    std::vector<BatchFile> files;
    std::size_t failed = 0;
    for (const auto& path : o->files) {
      Result<ImportedDocument> imported = importInput(path, FileTypes::Accepted);
      if (!imported.ok()) {
        // A file that cannot be read at all stops the batch; one that does not import is
        // skipped and named.
        if (imported.error().kind == ErrorKind::Unreadable) return imported.error();
        reportError(path, imported.error());
        ++failed;
        continue;
      }
      ImportedDocument& document = imported.value();
      files.push_back(BatchFile{makeId(u"batch"), document.name, document.byteSize,
                                std::move(document.content.text),
                                std::u16string(documentKindName(document.content.kind))});
    }
    if (files.empty())
      return Status::failure(ErrorKind::NoText, u"Could not extract text from this file");
    Settings settings;
    settings.thoroughDetection = o->thorough;
    const std::vector<BatchResult> results =
        cleanBatch(files, profile.value(), rules.value(), settings);
    const std::string exported = batchExportJson(results);
    if (o->output.empty()) {
      writeStdout(exported);
    } else if (Status written = writeFileAtomically(o->output, exported); !written.ok()) {
      return written;
    }
    std::cerr << files.size() << " files loaded";
    if (failed > 0) std::cerr << ", " << failed << " failed";
    std::cerr << "\n" << results.size() << " files processed\n";
    return succeeded();
  });
}

void addExtractCommand(CLI::App& app, Status& outcome) {
  auto file = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand("extract", "Print the text QuietQuill reads from a file");
  command->add_option("FILE", *file, "A text, PDF or DOCX file")->required();
  onRun(command, outcome, [file]() -> Status {
    const Result<std::u16string> text = readInputText(*file);
    if (!text.ok()) return text.error();
    writeStdoutText(text.value());
    return succeeded();
  });
}

}  // namespace qq::cli
