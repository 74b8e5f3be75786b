/*
 * Registers the commands that scan a text, clean it and restore a reply. Option values live in
 * shared_ptr objects that the run callbacks capture, so they are still there when a callback runs
 * after its registering function has returned. Scan and clean share one path: check the profile,
 * read the rules, read the text, scan. Clean then replaces the detections and hands out the
 * mapping, which restore later applies to a reply.
 */
#include <algorithm>
#include <iostream>
#include <memory>

#include "cli/atomic_file.h"
#include "cli/cli_inputs.h"
#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/conversation_file.h"
#include "cli/json_output.h"
#include "cli/process_end.h"
#include "cli/rule_warnings.h"
#include "engine/records_json.h"
#include "engine/redaction.h"
#include "engine/reply_report_json.h"
#include "engine/reply_restore.h"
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
  int pdfTimeout = kDefaultPdfTimeoutSeconds;

  // The options are tied to the fields of this object, so it must stay alive and in place until
  // the command has run; the callers hold it in a shared_ptr for that.
  void addTo(CLI::App* command) {
    addFileOption(command, "FILE", file,
                  "Text, Markdown, JSON, YAML, log, env, PDF or DOCX file; - for stdin");
    addProfileOption(command, profile);
    addFileOption(command, "--rules", rules,
                  "Custom rules: a rules backup file or a JSON array of rules");
    addThoroughFlag(command, thorough);
    addPdfTimeoutOption(command, pdfTimeout);
  }
};

// A text together with what was found in it. They travel as a pair because the entities are later
// applied to this very text.
struct ScannedText {
  std::u16string text;
  std::vector<Entity> entities;
};

// Stops at the first failure and returns its error. The profile is checked before the rules or the
// text are read, so a mistyped profile is reported without waiting on standard input. Manual marks
// are optional: clean passes none.
Result<ScannedText> scanInput(const ScanArguments& options,
                              const std::vector<ManualMark>& marks = {}) {
  const Result<Profile> profile = parseProfileOption(options.profile);
  if (!profile.ok()) return profile.error();
  // Comes after the profile check, so a rejected profile ends the command without starting this
  // work.
  startCompilingDetectors();
  const Result<std::vector<CustomRule>> rules = readRulesFile(options.rules);
  if (!rules.ok()) return rules.error();
  Result<std::u16string> text =
      readInputText(options.file, std::chrono::seconds(options.pdfTimeout));
  if (!text.ok()) return text.error();
  ScannedText scanned{std::move(text).value(), {}};
  ScanOutcome outcome = scanTextOutcome(scanned.text, profile.value(), rules.value(), marks,
                                        ScanOptions{.thorough = options.thorough});
  // A rule that stopped early does not fail the scan: the warning goes to stderr and the entities
  // found are still returned as a success.
  warnIncompleteRules(inputName(options.file), outcome.incompleteRuleIds, rules.value());
  scanned.entities = std::move(outcome.entities);
  return Result<ScannedText>::success(std::move(scanned));
}

// The --mapping-out file, when one is named: owner-only, as it holds the original values.
Status writeMapping(const std::string& path, const std::vector<MappingEntry>& mappings) {
  // Reports success when there is nothing to write, so callers need not test for the option
  // themselves.
  if (path.empty()) return succeeded();
  return writeFileAtomically(path, jsonDocument(toJsonArray(mappings)), FileAccess::OwnerOnly);
}

}  // namespace

void addScanCommand(CLI::App& app, CommandOutcome& outcome) {
  auto options = std::make_shared<ScanArguments>();
  auto marks = std::make_shared<std::string>();
  // Starts at 0, the status of a scan that finds nothing, so detections change the exit status
  // only when the option sets another value.
  auto exitCode = std::make_shared<int>(0);
  CLI::App* command = app.add_subcommand("scan", "Print the detections of a text as JSON");
  options->addTo(command);
  addFileOption(command, "--marks", *marks, "Manual marks: a JSON array of {id, start, end, type}");
  addExitCodeOption(command, *exitCode);
  onRunWithExitStatus(command, outcome, [options, marks, exitCode]() -> Result<int> {
    // The marks come first, since the scan takes them as input; a bad marks file ends the command
    // before the text is read.
    const Result<std::vector<ManualMark>> manual = readMarksFile(*marks);
    if (!manual.ok()) return manual.error();
    Result<ScannedText> scanned = scanInput(*options, manual.value());
    if (!scanned.ok()) return scanned.error();
    const std::vector<Entity>& entities = scanned.value().entities;
    // Each piece is written with its explicit length, as a string_view need not end in a null
    // character.
    writePrettyJson(entities, [](std::string_view piece) {
      std::cout.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    std::cout << '\n';
    std::cout.flush();
    // Worked out before the move below: `entities` refers into `scanned` and must not be read
    // after it. Disabled entities are printed but do not count as found.
    const bool found =
        std::any_of(entities.begin(), entities.end(), [](const Entity& e) { return e.enabled; });
    keepUntilExit(std::move(scanned).value());
    // With *exitCode at 3, one enabled entity gives status 3, while a text whose entities are all
    // disabled gives 0.
    return Result<int>::success(found ? *exitCode : 0);
  });
}

// Cleans by one of two routes. Plain output is streamed piece by piece from a redaction plan;
// --json and --conversation need the complete RedactionResult in memory. Both routes write the
// mapping file before they print.
void addCleanCommand(CLI::App& app, CommandOutcome& outcome) {
  auto options = std::make_shared<ScanArguments>();
  auto style = std::make_shared<std::string>("readable");
  auto mappingOut = std::make_shared<std::string>();
  auto asJson = std::make_shared<bool>(false);
  auto conversation = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand(
      "clean", "Replace detections with placeholders and print the cleaned text");
  options->addTo(command);
  addPlaceholderStyleOption(command, *style);
  addFileOption(command, "--mapping-out", *mappingOut,
                "Write the placeholder mapping to this JSON file (owner-only, mode 0600)");
  command->add_flag("--json", *asJson, "Print cleanedText, mappings and redactedEntities as JSON");
  addFileOption(command, "--conversation", *conversation,
                "Clean into this conversation file (created when missing, mode 0600): values "
                "keep their placeholders across messages")
      ->check(CLI::Validator(
          [](const std::string& path) {
            // CLI11 takes returned text as the reason for refusal, so `-` is turned down during
            // parsing, before the callback runs.
            return std::string(path == "-" ? "A conversation needs a file name, not standard input"
                                           : "");
          },
          ""));
  onRun(command, outcome, [options, style, mappingOut, asJson, conversation]() -> Status {
    // An unknown style ends the command here, before the input is read.
    const Result<Settings> settings = placeholderSettings(*style);
    if (!settings.ok()) return settings.error();
    Result<ScannedText> scanned = scanInput(*options);
    if (!scanned.ok()) return scanned.error();
    // Not const, because the entities are moved out of it below. The text stays put, as the
    // cleaning still reads it.
    ScannedText& input = scanned.value();
    if (conversation->empty() && !*asJson) {
      // The plain cleaned text goes out as it is made, never whole in memory.
      RedactionPlan plan = planRedaction(std::move(input.entities), settings.value());
      // Written ahead of the text: if the mapping cannot be saved, no cleaned text has been
      // printed that nobody could restore.
      if (Status written = writeMapping(*mappingOut, plan.mappings); !written.ok()) return written;
      Utf16Chunker out = stdoutTextWriter();
      forEachCleanedPiece(input.text, plan.redactedEntities,
                          [&out](std::u16string_view piece) { out.write(piece); });
      // Goes before the flush, so that whatever finish() itself passes on is flushed too.
      out.finish();
      std::cout.flush();
      keepUntilExit(std::move(plan));
      keepUntilExit(std::move(input));
      return succeeded();
    }
    // redactText gives a plain result, wrapped here as a success so that it shares a type with the
    // conversation call, which can fail. Only the chosen branch runs, so the entities are moved
    // from only when there is no conversation file.
    Result<RedactionResult> cleaned =
        conversation->empty() ? Result<RedactionResult>::success(redactText(
                                    input.text, std::move(input.entities), settings.value()))
                              : cleanIntoConversationFile(*conversation, input.text, input.entities,
                                                          settings.value());
    if (!cleaned.ok()) return cleaned.error();
    const RedactionResult& result = cleaned.value();
    // The same order as in the streamed route: a failed mapping file leaves stdout empty.
    if (Status written = writeMapping(*mappingOut, result.mappings); !written.ok()) return written;
    if (*asJson) {
      writeStdout(jsonDocument(toJson(result)));
    } else {
      writeStdoutText(result.cleanedText);
    }
    keepUntilExit(std::move(cleaned).value());
    keepUntilExit(std::move(input));
    return succeeded();
  });
}

void addRestoreCommand(CLI::App& app, CommandOutcome& outcome) {
  auto file = std::make_shared<std::string>("-");
  auto mapping = std::make_shared<std::string>();
  auto exact = std::make_shared<bool>(false);
  auto report = std::make_shared<std::string>();
  auto pdfTimeout = std::make_shared<int>(kDefaultPdfTimeoutSeconds);
  CLI::App* command =
      app.add_subcommand("restore", "Put the original values back into an AI reply");
  addFileOption(command, "FILE", *file, "The reply with placeholders; - for stdin");
  addFileOption(command, "--mapping", *mapping,
                "The mapping JSON written by clean --mapping-out, or a conversation file")
      ->required();
  command->add_flag("--exact", *exact,
                    "Restore placeholders only as written, not altered forms like [email_1]");
  addFileOption(command, "--report", *report,
                "Write what became of each placeholder as JSON to this file; - for stderr");
  addPdfTimeoutOption(command, *pdfTimeout);
  onRun(command, outcome, [file, mapping, exact, report, pdfTimeout]() -> Status {
    // Read before the reply, so a bad mapping file is reported without waiting for text on
    // standard input.
    const Result<std::vector<MappingEntry>> entries = readMappingFile(*mapping);
    if (!entries.ok()) return entries.error();
    const Result<std::u16string> reply = readInputText(*file, std::chrono::seconds(*pdfTimeout));
    if (!reply.ok()) return reply.error();
    const ReplyRestore restored =
        restoreReply(reply.value(), entries.value(), {.variants = !*exact});
    // For `-` the report goes to stderr because stdout carries the restored text. With no name
    // given, no report is made.
    if (*report == "-") {
      std::cerr << jsonDocument(replyReportJson(restored));
    } else if (!report->empty()) {
      // A report that cannot be written ends the command before the restored text is printed.
      const Status written = writeFileAtomically(*report, jsonDocument(replyReportJson(restored)));
      if (!written.ok()) return written;
    }
    writeStdoutText(restored.text);
    return succeeded();
  });
}

}  // namespace qq::cli
