#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qq::testing {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// A zip archive in memory, entries deflated.
std::string buildZip(const ZipEntries& entries);

// A main document part around `body`, the WordprocessingML namespace bound to `prefix`.
std::string wordDocument(std::string_view body, std::string_view prefix = "w");

// A minimal DOCX package whose main part is `documentXml`.
std::string buildDocx(const std::string& documentXml);

}  // namespace qq::testing
