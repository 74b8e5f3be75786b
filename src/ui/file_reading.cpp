#include "ui/file_reading.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include "import/extract.h"
#include "import/limits.h"

namespace qq {

ImportFile describeLocalFile(const QString& path) {
  ImportFile file;
  file.name = QFileInfo(path).fileName().toStdU16String();
  const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
  if (type.isValid() && !type.isDefault()) file.mediaType = type.name().toStdString();
  return file;
}

std::optional<std::string> readLocalFile(const QString& path, std::size_t maxBytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  if (static_cast<std::size_t>(file.size()) > maxBytes) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes.toStdString();
}

LocalExtraction extractLocalFile(const QString& path, ImportFile file) {
  // Larger files are refused by extraction anyway; reading them whole first would only cost
  // memory.
  auto bytes = readLocalFile(path, kMaxDocumentFileBytes);
  if (!bytes) return {ExtractResult::failure(u"The file could not be read"), 0};
  file.bytes = std::move(*bytes);
  return {extractDocument(file), file.bytes.size()};
}

}  // namespace qq
