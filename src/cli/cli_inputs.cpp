#include "cli/cli_inputs.h"

#include <filesystem>

#include <CLI/CLI.hpp>

#include "cli/cli_io.h"
#include "engine/records_json.h"
#include "engine/utf.h"
#include "import/extract.h"
#include "storage/json_text.h"
#include "storage/rules_backup.h"

namespace qq::cli {

namespace {

Json readJsonFile(const std::string& path, const char* what) {
  const Result<Json> parsed = parseJson(readBytes(path));
  if (!parsed.ok())
    throw CliError(std::string("Invalid ") + what + " file " + path + ": " +
                   utf16ToUtf8(parsed.error()));
  return parsed.value();
}

template <class T, class Parse>
std::vector<T> readArrayFile(const std::string& path, const char* what, Parse parse) {
  const Json json = readJsonFile(path, what);
  if (!json.is_array())
    throw CliError(std::string("Invalid ") + what + " file " + path + ": expected a JSON array");
  std::vector<T> items;
  for (std::size_t i = 0; i < json.size(); ++i) {
    try {
      items.push_back(parse(json[i]));
    } catch (const std::exception& e) {
      throw CliError(std::string("Invalid ") + what + " file " + path + ": item " +
                     std::to_string(i + 1) + ": " + e.what());
    }
  }
  return items;
}

}  // namespace

std::u16string readInputText(const std::string& path) {
  std::string bytes = readBytes(path);
  if (path == "-") return utf8ToUtf16(bytes, true);
  ImportFile file{
      utf8ToUtf16(std::filesystem::path(path).filename().string()), {}, std::move(bytes)};
  ExtractResult result = extractDocument(file);
  if (!result.ok()) throw CliError("Cannot extract " + path + ": " + utf16ToUtf8(result.error));
  return std::move(result.document->text);
}

Profile parseProfileOption(const std::string& name) {
  if (auto profile = parseProfile(utf8ToUtf16(name))) return *profile;
  throw CliError("Unknown profile \"" + name + "\" (use general or developer)");
}

Settings placeholderSettings(const std::string& style) {
  Settings settings;
  if (style == "category")
    settings.readablePlaceholders = false;
  else if (style != "readable")
    throw CliError("Unknown placeholder style \"" + style + "\" (use readable or category)");
  return settings;
}

std::vector<CustomRule> readRulesFile(const std::string& path) {
  const Result<std::vector<CustomRule>> rules =
      parseRulesBackup(utf8ToUtf16(readBytes(path), true));
  if (!rules.ok()) throw CliError("Invalid rules file " + path + ": " + utf16ToUtf8(rules.error()));
  return rules.value();
}

std::vector<ManualMark> readMarksFile(const std::string& path) {
  return readArrayFile<ManualMark>(path, "marks", manualMarkFromJson);
}

std::vector<MappingEntry> readMappingFile(const std::string& path) {
  return readArrayFile<MappingEntry>(path, "mapping", mappingEntryFromJson);
}

void addThoroughFlag(CLI::App* command, bool& thorough) {
  command->add_flag("--thorough", thorough,
                    "Also find names, addresses, organisations, phone numbers in every format, "
                    "grouped card and ID numbers and loose secrets in prose");
}

}  // namespace qq::cli
