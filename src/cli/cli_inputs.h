#pragma once

#include <string>
#include <vector>

#include "engine/entity.h"

namespace CLI {
class App;
}

namespace qq::cli {

// The text of FILE ("-" for stdin): UTF-8 decoded, or extracted first for PDF and DOCX.
std::u16string readInputText(const std::string& path);

Profile parseProfileOption(const std::string& name);
// "readable" or "category" placeholders.
Settings placeholderSettings(const std::string& style);
// A rules backup file or a bare array of rules, ids kept.
std::vector<CustomRule> readRulesFile(const std::string& path);
std::vector<ManualMark> readMarksFile(const std::string& path);
std::vector<MappingEntry> readMappingFile(const std::string& path);

// The --thorough switch of the commands that scan.
void addThoroughFlag(CLI::App* command, bool& thorough);

}  // namespace qq::cli
