/*
 * Builds the user-visible status, error and placeholder texts that carry a count, a file name, a
 * path or a time, plus a few fixed ones. Apart from the import error, the texts go through
 * QCoreApplication::translate() under the context "Messages", so the result depends on the
 * translator installed at the moment of the call and nothing is cached. A text kept across a
 * language switch therefore has to be built again.
 */
#include "ui/messages.h"

#include <QCoreApplication>
#include <QString>

#include "ui/shared_text.h"

namespace qq {

namespace {

// Counts as Qt's plural forms take them; lupdate reads the call only with a plain argument.
int count(std::size_t n) {
  return static_cast<int>(n);
}

}  // namespace

// The first two cases return a view of the error's own message, so read or copy it while the error
// is alive; the default returns a constant.
std::u16string_view importFailedMessage(const Error& error) {
  switch (error.kind) {
    case ErrorKind::TimedOut:
    case ErrorKind::Cancelled:
      return error.message;
    default:
      return kExtractFailedMessage;
  }
}

std::u16string fileLoadedMessage(std::u16string_view name) {
  return QCoreApplication::translate("Messages", "%1 loaded").arg(qs(name)).toStdU16String();
}

std::u16string textExtractedMessage(std::u16string_view name) {
  return QCoreApplication::translate("Messages", "%1 text extracted")
      .arg(qs(name))
      .toStdU16String();
}

std::u16string batchLoadedMessage(std::size_t loaded, std::size_t failed) {
  const int loadedCount = count(loaded);
  const int failedCount = count(failed);
  // One translate() call takes one plural count, so two counts need two calls. With 3 loaded and 1
  // failed, base is "3 files loaded" and the second call yields "%1, 1 failed", which arg()
  // completes to "3 files loaded, 1 failed".
  const QString base =
      QCoreApplication::translate("Messages", "%n files loaded", nullptr, loadedCount);
  if (failed == 0) return base.toStdU16String();
  return QCoreApplication::translate("Messages", "%1, %n failed", nullptr, failedCount)
      .arg(base)
      .toStdU16String();
}

std::u16string batchProcessedMessage(std::size_t processed) {
  const int processedCount = count(processed);
  return QCoreApplication::translate("Messages", "%n files processed", nullptr, processedCount)
      .toStdU16String();
}

std::u16string rulesImportedMessage(std::size_t imported) {
  const int importedCount = count(imported);
  return QCoreApplication::translate("Messages", "%n rules imported", nullptr, importedCount)
      .toStdU16String();
}

std::u16string highRiskBadgeText(std::size_t highRisk) {
  const int highRiskCount = count(highRisk);
  return QCoreApplication::translate("Messages", "%n high", nullptr, highRiskCount)
      .toStdU16String();
}

std::u16string exportFailedMessage() {
  return QCoreApplication::translate("Messages", "Export failed").toStdU16String();
}

std::u16string exportReadyMessage(std::u16string_view path) {
  return QCoreApplication::translate("Messages", "Exported to %1").arg(qs(path)).toStdU16String();
}

std::u16string savedAtText(std::u16string_view clockTime) {
  return QCoreApplication::translate("Messages", "Last saved at %1")
      .arg(qs(clockTime))
      .toStdU16String();
}

std::u16string ruleNamePlaceholder() {
  return QCoreApplication::translate("Messages", "Client name").toStdU16String();
}

}  // namespace qq
