/*
 * Carries a file from a path or from memory to its extracted text, stopping at the first stage
 * that fails and passing its error on. The type check needs only the name and media type, so a
 * refused path is never opened. From a path, plain text skips extractDocument, while a PDF or DOCX
 * is read whole and handed to it; bytes already in memory go through it whatever their type.
 */
#include "import/import_file.h"

#include "engine/utf.h"
#include "import/extract.h"
#include "import/file_types.h"
#include "import/limits.h"
#include "import/messages.h"
#include "import/read_file.h"

namespace qq {

namespace {

Status checkType(const ImportFile& file, FileTypes types) {
  if (types == FileTypes::Accepted && !isAcceptedFile(file))
    return Status::failure(ErrorKind::Unsupported, std::u16string(kUnsupportedFileTypeMessage));
  return succeeded();
}

// Documents may be larger than plain text; extraction bounds what they hold.
std::size_t byteLimit(const ImportFile& file) {
  return isDocxFile(file) || isPdfFile(file) ? kMaxDocumentFileBytes : kMaxTextFileBytes;
}

Result<ImportedDocument> extract(const ImportFile& file, const ExtractionOptions& options) {
  Result<ExtractedDocument> extracted = extractDocument(file, options);
  if (!extracted.ok()) return extracted.error();
  return Result<ImportedDocument>::success(
      ImportedDocument{file.name, file.bytes.size(), std::move(extracted).value()});
}

}  // namespace

ImportFile describeFile(const std::filesystem::path& path) {
  // Only the last path component is kept: /tmp/a.pdf becomes a.pdf.
  return ImportFile{utf8ToUtf16(path.filename().string()), {}, {}};
}

Result<ImportedDocument> importFile(const std::filesystem::path& path,
                                    const ImportFile& description, FileTypes types,
                                    const ExtractionOptions& options) {
  if (Status accepted = checkType(description, types); !accepted.ok()) return accepted.error();
  // The file passed to extract below keeps this name and media type, so extractDocument reaches
  // the same verdict on its kind.
  if (!isDocxFile(description) && !isPdfFile(description)) {
    // Plain text is decoded as it is read.
    Result<DecodedFile> decoded = readUtf8TextFile(path, kMaxTextFileBytes);
    if (!decoded.ok()) return decoded.error();
    DecodedFile& file = decoded.value();
    return Result<ImportedDocument>::success(ImportedDocument{
        description.name, file.byteCount, {std::move(file.text), DocumentKind::Text, {}}});
  }
  Result<std::string> bytes = readFileBytes(path, byteLimit(description));
  if (!bytes.ok()) return bytes.error();
  return extract(ImportFile{description.name, description.mediaType, std::move(bytes).value()},
                 options);
}

Result<ImportedDocument> importBytes(ImportFile file, FileTypes types,
                                     const ExtractionOptions& options) {
  // Bytes in memory meet no read limit here; text and DOCX are still measured during extraction.
  if (Status accepted = checkType(file, types); !accepted.ok()) return accepted.error();
  return extract(file, options);
}

}  // namespace qq
