#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include <QString>

#include "engine/result.h"
#include "import/cancel_token.h"
#include "import/document.h"
#include "import/import_file.h"

namespace qq {

// A local file as an import sees it: its name and the media type its name implies, without
// the bytes yet.
ImportFile describeLocalFile(const QString& path);

// The path as the core's file reader takes it.
std::filesystem::path localFilePath(const QString& path);

// The core's import pipeline on a local file, as every import into the workspace runs it:
// accepted types only, then reading and extraction (a PDF within the default time limit, or
// until `cancel` is set). Blocking: run it away from the interface thread.
Result<ImportedDocument> importLocalFile(const QString& path, const ImportFile& description,
                                         const CancelToken& cancel);

}  // namespace qq
