/*
 * Turns the paths and option words of a command line into the values the engine works with.
 * Documents and plain text go through the import pipeline; rules, marks and mappings are read as
 * bytes, parsed and converted, each list whole or not at all. Failures come back as errors, mostly
 * worded with the file's path, so a caller can pass them on as they are. For rules and marks an
 * empty path means the option was not given and yields an empty list.
 */
#include "cli/cli_inputs.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "cli/cli_io.h"
#include "engine/conversation_json.h"
#include "engine/decimal_text.h"
#include "engine/detectors.h"
#include "engine/helper_thread.h"
#include "engine/records_json.h"
#include "engine/utf.h"
#include "storage/json_text.h"
#include "storage/rules_backup.h"

namespace qq::cli {

namespace {

Error invalid(std::u16string message) {
  return Error{ErrorKind::Invalid, std::move(message)};
}

// The start of a message, to which the caller appends the reason: "marks" and "m.json" give
// "Invalid marks file m.json: ".
std::u16string invalidFile(const char* what, const std::string& path) {
  return u"Invalid " + utf8ToUtf16(what) + u" file " + utf8ToUtf16(path) + u": ";
}

// A failure to read passes through unchanged; only a failure to parse gets the "Invalid ... file"
// prefix.
Result<Json> readJsonFile(const std::string& path, const char* what) {
  const Result<std::string> bytes = readInputBytes(path);
  if (!bytes.ok()) return bytes.error();
  Result<Json> parsed = parseJson(bytes.value());
  if (!parsed.ok()) return invalid(invalidFile(what, path) + parsed.message());
  return parsed;
}

// Stops at the first item `parse` refuses, so a caller never gets part of a list. An empty array
// is valid and gives an empty vector.
template <class T>
Result<std::vector<T>> readArray(const Json& json, const std::string& path, const char* what,
                                 Result<T> (*parse)(const Json&)) {
  if (!json.is_array()) return invalid(invalidFile(what, path) + u"expected a JSON array");
  std::vector<T> items;
  for (std::size_t i = 0; i < json.size(); ++i) {
    Result<T> item = parse(json[i]);
    // Items are counted from 1 in messages: a bad json[2] is reported as "item 3".
    if (!item.ok())
      return invalid(invalidFile(what, path) + u"item " + decimalText(i + 1) + u": " +
                     item.message());
    items.push_back(std::move(item).value());
  }
  return Result<std::vector<T>>::success(std::move(items));
}

// For files that can only be an array. readMappingFile() calls the two steps itself, because it
// has to look at the JSON between them.
template <class T>
Result<std::vector<T>> readArrayFile(const std::string& path, const char* what,
                                     Result<T> (*parse)(const Json&)) {
  const Result<Json> json = readJsonFile(path, what);
  if (!json.ok()) return json.error();
  return readArray(json.value(), path, what, parse);
}

}  // namespace

Result<ImportedDocument> importInput(const std::string& path, FileTypes types,
                                     std::chrono::seconds pdfTimeout) {
  ExtractionOptions options;
  options.pdfTimeout = pdfTimeout;
  if (path != "-") return importFile(path, describeFile(path), types, options);
  Result<std::string> bytes = readInputBytes(path);
  if (!bytes.ok()) return bytes.error();
  // Stdin has only its bytes to offer, so the first two members stay empty.
  return importBytes(ImportFile{{}, {}, std::move(bytes).value()}, types, options);
}

Result<std::u16string> readInputText(const std::string& path, std::chrono::seconds pdfTimeout,
                                     FileTypes types) {
  Result<ImportedDocument> imported =
      importInput(path, path == "-" ? FileTypes::Any : types, pdfTimeout);
  if (imported.ok())
    return Result<std::u16string>::success(std::move(imported.value().content.text));
  // An Unreadable error already names the file, and a second prefix would name it twice. Other
  // errors keep their kind and gain "Cannot extract PATH: ".
  const Error& error = imported.error();
  if (error.kind == ErrorKind::Unreadable) return error;
  return Error{error.kind, u"Cannot extract " + utf8ToUtf16(path) + u": " + error.message};
}

void startCompilingDetectors() {
  runOnHelperThread([] { builtInDetectors(); });
}

Result<Profile> parseProfileOption(const std::string& name) {
  if (auto profile = parseProfile(utf8ToUtf16(name))) return Result<Profile>::success(*profile);
  return invalid(u"Unknown profile \"" + utf8ToUtf16(name) + u"\" (use general or developer)");
}

// "readable" changes nothing and so relies on the default of Settings; "category" switches
// readablePlaceholders off.
Result<Settings> placeholderSettings(const std::string& style) {
  Settings settings;
  if (style == "category")
    settings.readablePlaceholders = false;
  else if (style != "readable")
    return invalid(u"Unknown placeholder style \"" + utf8ToUtf16(style) +
                   u"\" (use readable or category)");
  return Result<Settings>::success(settings);
}

Result<std::vector<CustomRule>> readRulesFile(const std::string& path) {
  if (path.empty()) return Result<std::vector<CustomRule>>::success({});
  const Result<std::string> bytes = readInputBytes(path);
  if (!bytes.ok()) return bytes.error();
  Result<std::vector<CustomRule>> rules = parseRulesBackup(utf8ToUtf16(bytes.value(), true));
  // Keeps the parser's own error kind and adds only the file's name in front.
  if (!rules.ok()) return Error{rules.error().kind, invalidFile("rules", path) + rules.message()};
  return rules;
}

Result<std::vector<ManualMark>> readMarksFile(const std::string& path) {
  if (path.empty()) return Result<std::vector<ManualMark>>::success({});
  return readArrayFile<ManualMark>(path, "marks", manualMarkFromJson);
}

Result<std::vector<MappingEntry>> readMappingFile(const std::string& path) {
  const Result<Json> json = readJsonFile(path, "mapping");
  if (!json.ok()) return json.error();
  // The JSON is parsed once and its form picks the reader. Whatever is not recognised as a
  // conversation is treated as an array, so some other object fails with "expected a JSON array".
  if (!isConversationFile(json.value()))
    return readArray<MappingEntry>(json.value(), path, "mapping", mappingEntryFromJson);
  Result<Conversation> conversation = conversationFileFromJson(json.value());
  if (!conversation.ok())
    return Error{conversation.error().kind,
                 invalidFile("conversation", path) + conversation.message()};
  // Only the mappings are moved out; the rest of the conversation is dropped here.
  return Result<std::vector<MappingEntry>>::success(std::move(conversation.value().mappings));
}

// `thorough` is bound by reference and filled in during parsing, so it must live at least that
// long.
void addThoroughFlag(CLI::App* command, bool& thorough) {
  command->add_flag("--thorough", thorough,
                    "Also find names, addresses, organisations, phone numbers in every format, "
                    "grouped card and ID numbers and loose secrets in prose");
}

}  // namespace qq::cli
