/*
 * Carries out the workspace's requests to the desktop by way of the shell's clipboard functions
 * and modal Qt dialogs. Failures and cancelled dialogs come back as nullopt or false, without the
 * reason. Both dialogs use the parent given at construction, which must outlive this object.
 */
#include "app/desktop_platform.h"

#include <variant>

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "shell/clipboard.h"

namespace qq {

std::optional<std::u16string> DesktopPlatform::readClipboard() {
  const auto text = read_clipboard_text();
  if (!std::holds_alternative<QString>(text)) return std::nullopt;
  // Empty clipboard text still yields a string; nullopt means that no text was obtained.
  return std::get<QString>(text).toStdU16String();
}

bool DesktopPlatform::writeClipboard(std::u16string_view text) {
  // The shell returns a value only on failure, hence the negation.
  return !write_clipboard_text(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())))
              .has_value();
}

bool DesktopPlatform::writeSensitiveClipboard(std::u16string_view text,
                                              std::chrono::milliseconds clearAfter) {
  return !write_sensitive_clipboard_text(
              QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())), clearAfter)
              .has_value();
}

std::optional<QString> DesktopPlatform::chooseExportPath(const QString& fileName,
                                                         const QString& mediaType) {
  QFileDialog dialog(&dialogParent_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The octet-stream type adds Qt's "All files" filter beside the export's own.
  dialog.setMimeTypeFilters({mediaType, QStringLiteral("application/octet-stream")});
  dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
  dialog.selectFile(fileName);
  // exec() blocks until the dialog closes, so the caller gets the chosen path directly.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

bool DesktopPlatform::confirm(const Confirmation& confirmation) {
  QMessageBox box(QMessageBox::Warning, QString(), confirmation.question, QMessageBox::NoButton,
                  &dialogParent_);
  box.setInformativeText(confirmation.detail);
  QPushButton* goAhead = box.addButton(confirmation.action, QMessageBox::DestructiveRole);
  // Enter or Escape alone never deletes anything.
  QPushButton* cancel = box.addButton(confirmation.cancel, QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  // Comparing buttons means that anything but a click on the action itself, such as closing the
  // box, counts as a refusal.
  return box.clickedButton() == goAhead;
}

}  // namespace qq
