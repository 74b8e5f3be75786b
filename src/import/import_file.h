#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/result.h"
#include "import/document.h"
#include "import/extraction_options.h"

namespace qq {

// A file's text as an import delivers it.
struct ImportedDocument {
  std::u16string name;
  std::uint64_t byteSize = 0;  // bytes read
  ExtractedDocument content;
};

// Which files an import takes: the accept list of the file choosers, or any file (the command
// line's single-document commands read any file as UTF-8 text unless it is a PDF or DOCX).
enum class FileTypes { Accepted, Any };

// The file's name as an import sees it; no media type, so the name decides.
ImportFile describeFile(const std::filesystem::path& path);

// The one road from a file to its text, stage by stage, each with its own failure:
//   1. the type check (isAcceptedFile) when `types` is Accepted: Unsupported,
//      "Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX";
//   2. reading within the size limit of the file's type (readFileBytes): Unreadable or TooLarge;
//   3. extractDocument under `options`: DOCX and PDF text normalised, other files decoded as
//      UTF-8.
// `description` names the file and may carry a media type; its bytes are ignored. Blocking, and
// safe to run on several threads at once.
Result<ImportedDocument> importFile(const std::filesystem::path& path,
                                    const ImportFile& description, FileTypes types,
                                    const ExtractionOptions& options = {});

// Stages 1 and 3 for bytes already read (standard input).
Result<ImportedDocument> importBytes(ImportFile file, FileTypes types,
                                     const ExtractionOptions& options = {});

}  // namespace qq
