/*
 * Turns a request for files into one of Qt's open dialogs, with a name filter built from the kind
 * asked for.
 */
#include "ui/views/file_chooser.h"

#include <QFileDialog>

#include "import/file_types.h"

namespace qq {

namespace {

QString nameFilter(FileChooser::Kind kind) {
  if (kind == FileChooser::Kind::RulesBackup) return QStringLiteral("JSON (*.json)");
  QStringList patterns;
  for (const QString& extension :
       QString::fromLatin1(ACCEPTED_FILE_TYPES.data(), ACCEPTED_FILE_TYPES.size())
           .split(u',', Qt::SkipEmptyParts)) {
    patterns << u'*' + extension;
  }
  return QStringLiteral("Text, PDF, DOCX (%1)").arg(patterns.join(u' '));
}

}  // namespace

QStringList DialogFileChooser::choose(QWidget* parent, Kind kind, bool several) {
  const QString filter = nameFilter(kind);
  if (several) return QFileDialog::getOpenFileNames(parent, {}, {}, filter);
  const QString path = QFileDialog::getOpenFileName(parent, {}, {}, filter);
  // A cancelled single pick comes back as an empty path; it becomes an empty list, not a list
  // holding one empty string.
  return path.isEmpty() ? QStringList() : QStringList{path};
}

}  // namespace qq
