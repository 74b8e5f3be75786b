/*
 * Turns a Qt path into what the import pipeline needs and runs the import on it.
 */
#include "ui/file_reading.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace qq {

ImportFile describeLocalFile(const QString& path) {
  ImportFile file;
  file.name = QFileInfo(path).fileName().toStdU16String();
  // Matching by extension alone decides without reading the file's content.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
  // An unrecognised extension yields the default type, which is left out.
  if (type.isValid() && !type.isDefault()) file.mediaType = type.name().toStdString();
  return file;
}

std::filesystem::path localFilePath(const QString& path) {
  return std::filesystem::path(path.toStdU16String());
}

Result<ImportedDocument> importLocalFile(const QString& path, const ImportFile& description,
                                         const CancelToken& cancel) {
  ExtractionOptions options;
  // Only the address is stored, so the token must live until the import returns.
  options.cancel = &cancel;
  return importFile(localFilePath(path), description, FileTypes::Accepted, options);
}

}  // namespace qq
