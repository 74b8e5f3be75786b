#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QString>

#include "import/document.h"

namespace qq {

// A local file as an import sees it: its name and the media type its name implies, without
// the bytes yet.
ImportFile describeLocalFile(const QString& path);

// Reads the bytes of a described file; nothing when the file cannot be read or is larger
// than `maxBytes`. Blocking: run it away from the interface thread.
std::optional<std::string> readLocalFile(const QString& path, std::size_t maxBytes);

struct LocalExtraction {
  ExtractResult result;
  std::uint64_t size = 0;  // bytes read
};

// Reads and extracts in one step, as every import into the workspace does. Blocking.
LocalExtraction extractLocalFile(const QString& path, ImportFile file);

}  // namespace qq
