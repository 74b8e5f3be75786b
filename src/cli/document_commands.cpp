/*
 * Defines the subcommands that take documents: a privacy report of one text, a cleaned export of
 * several files, and the plain text of one file. Each function only registers options and a
 * callback; the work happens when the parser runs that callback. Report and batch check their
 * options, start compiling the detectors, read the rules and the input, then scan and write.
 * Failures travel back through `outcome`, except that batch reports an unreadable file at once and
 * goes on.
 */
#include <iostream>
#include <memory>
#include <optional>

#include "cli/atomic_file.h"
#include "cli/background_writes.h"
#include "cli/cli_inputs.h"
#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/process_end.h"
#include "cli/rule_warnings.h"
#include "engine/batch.h"
#include "engine/decimal_text.h"
#include "engine/records_json.h"
#include "engine/scan.h"
#include "engine/utf.h"
#include "review/privacy_report.h"

namespace qq::cli {

void addReportCommand(CLI::App& app, CommandOutcome& outcome) {
  struct Options {
    std::string file = "-", profile = "developer", rules, style = "readable", format = "json";
    bool thorough = false;
    int exitCode = 0;
    int pdfTimeout = kDefaultPdfTimeoutSeconds;
  };
  // Shared, because the parser writes into these fields and the callback reads them after this
  // function has returned. The callback's copy of the pointer keeps them alive.
  auto o = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "report", "Print a privacy report of a text: what was found, never a value");
  addFileOption(command, "FILE", o->file, "The text or document; - for stdin");
  addProfileOption(command, o->profile);
  addFileOption(command, "--rules", o->rules, "Custom rules: a rules backup file or a JSON array");
  addPlaceholderStyleOption(command, o->style);
  addChoiceOption(command, "--format", o->format, {"json", "markdown"},
                  "Report format (default json)");
  addThoroughFlag(command, o->thorough);
  addExitCodeOption(command, o->exitCode);
  addPdfTimeoutOption(command, o->pdfTimeout);
  onRunWithExitStatus(command, outcome, [o]() -> Result<int> {
    const Result<Settings> settings = placeholderSettings(o->style);
    if (!settings.ok()) return settings.error();
    const Result<Profile> profile = parseProfileOption(o->profile);
    if (!profile.ok()) return profile.error();
    // Placed after the option checks, so a wrong option starts no work, and before the reading, so
    // the compiling overlaps it.
    startCompilingDetectors();
    const Result<std::vector<CustomRule>> rules = readRulesFile(o->rules);
    if (!rules.ok()) return rules.error();
    Result<std::u16string> text = readInputText(o->file, std::chrono::seconds(o->pdfTimeout));
    if (!text.ok()) return text.error();
    PrivacyReportInput input;
    input.text = std::move(text).value();
    input.profile = profile.value();
    // The scan reads input.text where it lies, so the text is moved into `input` first and the
    // entities join it afterwards.
    ScanOutcome scan = scanTextOutcome(input.text, profile.value(), rules.value(), {},
                                       ScanOptions{.thorough = o->thorough});
    warnIncompleteRules(inputName(o->file), scan.incompleteRuleIds, rules.value());
    input.entities = std::move(scan.entities);
    input.settings = settings.value();
    const PrivacyReport report = buildPrivacyReport(input);
    // Markdown ends with a line feed already.
    writeStdout(o->format == "json" ? privacyReportToJson(report) + '\n'
                                    : privacyReportToMarkdown(report));
    // Moves `input` away, so it comes after the last use of it: the report is already built and
    // written.
    keepUntilExit(std::move(input));
    // With --exit-code 3, two enabled findings end in 3 and none in 0. Without the option exitCode
    // is 0, so findings alone do not change the status.
    return Result<int>::success(report.enabledEntityCount > 0 ? o->exitCode : 0);
  });
}

// Works in two passes: all files are imported first, then cleaned one by one into a single export.
// A file that cannot be imported is skipped, but a failure to write the output ends the command.
void addBatchCommand(CLI::App& app, CommandOutcome& outcome) {
  struct Options {
    std::vector<std::string> files;
    std::string profile = "developer", rules, output;
    bool thorough = false;
    int pdfTimeout = kDefaultPdfTimeoutSeconds;
  };
  auto o = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "batch", "Clean several files and print one JSON export without any original value");
  command->add_option("FILE", o->files, "Files to clean (TXT, MD, JSON, YAML, LOG, ENV, PDF, DOCX)")
      ->type_name("")
      ->required();
  addProfileOption(command, o->profile);
  addFileOption(command, "--rules", o->rules, "Custom rules: a rules backup file or a JSON array");
  addFileOption(command, "--output", o->output, "Write the export to this file instead of stdout");
  addThoroughFlag(command, o->thorough);
  addPdfTimeoutOption(command, o->pdfTimeout);
  // Exit 1 when any file failed, after cleaning the others: each failure gets one line and the
  // summary counts them.
  onRunWithExitStatus(command, outcome, [o]() -> Result<int> {
    const Result<Profile> profile = parseProfileOption(o->profile);
    if (!profile.ok()) return profile.error();
    startCompilingDetectors();
    const Result<std::vector<CustomRule>> rules = readRulesFile(o->rules);
    if (!rules.ok()) return rules.error();
    std::vector<BatchFile> files;
    std::size_t failed = 0;
    for (const auto& path : o->files) {
      Result<ImportedDocument> imported =
          importInput(path, FileTypes::Accepted, std::chrono::seconds(o->pdfTimeout));
      if (!imported.ok()) {
        reportError(path, imported.error());
        ++failed;
        continue;
      }
      ImportedDocument& document = imported.value();
      // The id only tells files apart within this run; a random one would start the random
      // number generator, milliseconds of work, for nothing.
      files.push_back(BatchFile{u"batch-" + decimalText(files.size() + 1), document.name,
                                document.byteSize, std::move(document.content.text),
                                std::u16string(documentKindName(document.content.kind))});
    }
    // When no file could be imported nothing is exported: stdout stays empty and an existing
    // --output file is left as it was.
    if (!files.empty()) {
      Settings settings;
      settings.thoroughDetection = o->thorough;
      // The export goes out as each file is cleaned, and each text is let go once cleaned, so a
      // batch never holds a cleaned text or the whole export.
      std::unique_ptr<AtomicFileWriter> file;
      // Created before the cleaning starts, so an output that cannot be created fails before that
      // work is done.
      if (!o->output.empty()) {
        Result<std::unique_ptr<AtomicFileWriter>> created =
            AtomicFileWriter::create(o->output, FileAccess::Shared);
        if (!created.ok()) return created.error();
        file = std::move(created).value();
      }
      // Declared after `file` so that it is destroyed first: on an early return its destructor
      // waits for the queued pieces while the writer they use still exists.
      std::optional<BackgroundWrites> fileWrites;
      if (file) fileWrites.emplace(*file);
      const auto write = [&](std::string_view piece) {
        if (fileWrites) {
          fileWrites->write(piece);
        } else {
          std::cout.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        }
      };
      BatchExportWriter exportWriter(write);
      PlannedBatchFile planned;  // each file's plan lets the one before go
      for (BatchFile& input : files) {
        planned = planBatchFile(input, profile.value(), rules.value(), settings);
        const BatchResult result = exportWriter.addCleaned(input, planned);
        // Swapping with an empty string gives the memory back at once, where clear() could keep
        // the capacity. It must follow addCleaned(), which still takes the text; the warning below
        // needs only `result`.
        std::u16string().swap(input.text);
        warnIncompleteRules(utf16ToUtf8(result.name), result.incompleteRuleIds, rules.value());
      }
      keepUntilExit(std::move(planned));
      // Ends the export, so it comes after the last file and before the closing line feed.
      exportWriter.finish();
      write("\n");
      std::cout.flush();
      if (fileWrites) {
        // All pieces must have landed before commit() puts the file in place. If one failed, the
        // return skips the commit, the temporary file is removed and the old target stays.
        if (Status written = fileWrites->finish(); !written.ok()) return written.error();
        if (Status committed = file->commit(); !committed.ok()) return committed.error();
      }
    }
    // The summary goes to stderr, so an export on stdout remains pure JSON. Three files with one
    // failure give "2 files cleaned, 1 failed".
    std::cerr << files.size() << " files cleaned";
    if (failed > 0) std::cerr << ", " << failed << " failed";
    std::cerr << '\n';
    // Returned as a status rather than an error, so main adds no message to the lines already
    // printed.
    return Result<int>::success(failed > 0 ? 1 : 0);
  });
}

// Prints the text as it was read, with no scan and no line feed added, so the output can serve as
// input to another command.
void addExtractCommand(CLI::App& app, CommandOutcome& outcome) {
  auto file = std::make_shared<std::string>();
  auto pdfTimeout = std::make_shared<int>(kDefaultPdfTimeoutSeconds);
  CLI::App* command = app.add_subcommand("extract", "Print the text QuietQuill reads from a file");
  addFileOption(command, "FILE", *file,
                "A TXT, MD, JSON, YAML, LOG, ENV, PDF or DOCX file; - for stdin")
      ->required();
  addPdfTimeoutOption(command, *pdfTimeout);
  onRun(command, outcome, [file, pdfTimeout]() -> Status {
    // Only the types the window opens, so a picture is refused rather than printed as bytes;
    // what arrives on stdin is taken as text.
    const Result<std::u16string> text =
        readInputText(*file, std::chrono::seconds(*pdfTimeout), FileTypes::Accepted);
    if (!text.ok()) return text.error();
    writeStdoutText(text.value());
    return succeeded();
  });
}

}  // namespace qq::cli
