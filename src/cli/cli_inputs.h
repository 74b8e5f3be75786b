#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/result.h"
#include "import/import_file.h"

namespace CLI {
class App;
}

namespace qq::cli {

// FILE ("-" for stdin) through the core's import pipeline. A file that cannot be read keeps the
// reader's message ("Cannot read FILE: ..."); the other stages' messages are the pipeline's.
// A PDF is read within `pdfTimeout` (the --pdf-timeout option).
Result<ImportedDocument> importInput(const std::string& path, FileTypes types,
                                     std::chrono::seconds pdfTimeout);

// The text of FILE ("-" for stdin): UTF-8 decoded, or extracted first for PDF and DOCX; a
// failure past reading reads "Cannot extract FILE: <reason>". `types` limits named files;
// stdin has no name to judge, so it is always read.
Result<std::u16string> readInputText(const std::string& path, std::chrono::seconds pdfTimeout,
                                     FileTypes types = FileTypes::Any);

// Starts compiling the detectors on the engine's helper thread, so they are ready when the text
// the command then reads reaches the scan; the scan waits for them by itself.
void startCompilingDetectors();

Result<Profile> parseProfileOption(const std::string& name);
// "readable" or "category" placeholders.
Result<Settings> placeholderSettings(const std::string& style);
// A rules backup file or a bare array of rules, ids kept; no file name means no rules.
Result<std::vector<CustomRule>> readRulesFile(const std::string& path);
Result<std::vector<ManualMark>> readMarksFile(const std::string& path);
// A mapping array, or a conversation file (told apart by its "format" member): its whole mapping.
Result<std::vector<MappingEntry>> readMappingFile(const std::string& path);

// The --thorough switch of the commands that scan.
void addThoroughFlag(CLI::App* command, bool& thorough);

}  // namespace qq::cli
