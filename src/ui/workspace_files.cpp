/*
 * Brings text in from the sample, the clipboard or a file, and writes results out as files.
 * Successful loads end in loadSource. Exports end in exportTextFile, which refuses blank text,
 * asks for a path and writes UTF-8. A file import reads through work_.run and loads its text in
 * the second function, and a privacy report needs a current scan first.
 */
#include <QDir>

#include "engine/records_json.h"
#include "engine/utf.h"
#include "engine/whitespace.h"
#include "import/file_types.h"
#include "review/privacy_report.h"
#include "ui/clipboard_limit.h"
#include "ui/file_reading.h"
#include "ui/messages.h"
#include "ui/private_file.h"
#include "ui/sample_text.h"
#include "ui/workspace.h"

namespace qq {

void Workspace::loadSample() {
  loadSource(sampleText(), u"Sample loaded");
  setProfile(Profile::Developer);
}

void Workspace::pasteFromClipboard() {
  std::optional<std::u16string> text = platform_.readClipboard();
  if (!text) {
    showToast(u"Clipboard permission needed");
    return;
  }
  if (clipboardTextTooLarge(*text)) {
    showToast(u"Clipboard text is too large to load");
    return;
  }
  loadSource(std::move(*text), u"Clipboard loaded");
}

void Workspace::importSourceFile(const QString& path) {
  ImportFile file = describeLocalFile(path);
  // The type is checked from the description alone, so an unsupported file starts no background
  // work.
  if (!isAcceptedFile(file)) {
    showToast(std::u16string(kUnsupportedFileMessage));
    return;
  }
  // Copied before file is moved into the worker, because the second function needs the name for
  // its toast.
  const std::u16string name = file.name;
  // Overlapping imports each load their text when they end, so the last to end wins.
  work_.run([path, file = std::move(file),
             cancel = importCancel_](const auto&) { return importLocalFile(path, file, *cancel); },
            [this, name](Result<ImportedDocument> imported) {
              if (!imported.ok()) {
                showToast(std::u16string(importFailedMessage(imported.error())));
                return;
              }
              // A reference into imported: moving the text out leaves kind readable for choosing
              // the message.
              ExtractedDocument& document = imported.value().content;
              loadSource(std::move(document.text), document.kind == DocumentKind::Text
                                                       ? fileLoadedMessage(name)
                                                       : textExtractedMessage(name));
            });
}

// Blank text is refused before the dialog opens, and a dismissed dialog ends without a toast.
void Workspace::exportTextFile(std::u16string text, const QString& fileName,
                               const QString& mediaType) {
  if (isBlank(text)) {
    showToast(u"Nothing to export");
    return;
  }
  const std::optional<QString> path = platform_.chooseExportPath(fileName, mediaType);
  if (!path) return;
  const std::string bytes = utf16ToUtf8(text);
  // Exports may hold original values (a mapping, a restored text), so every one is private.
  const bool written = writePrivateFile(*path, bytes);
  // Says where the file went: the dialog may have moved it from the proposed folder.
  showToast(written ? exportReadyMessage(QDir::toNativeSeparators(*path).toStdU16String())
                    : exportFailedMessage());
}

void Workspace::exportCleanedText() {
  exportTextFile(cleaning_.cleanedText(), QStringLiteral("quietquill-cleaned.txt"));
}

void Workspace::exportRestoredText() {
  exportTextFile(cleaning_.restoredText(), QStringLiteral("quietquill-restored.txt"));
}

// The JSON is widened to UTF-16 because exportTextFile takes that; it is turned back into UTF-8
// for writing.
void Workspace::exportMappings() {
  exportTextFile(utf8ToUtf16(dumpPretty(toJsonArray(cleaning_.mappings()))),
                 QStringLiteral("quietquill-mapping.json"), QStringLiteral("application/json"));
}

// The report combines the source text with the scan's entities, so it is refused unless the scan
// belongs to the present text.
void Workspace::exportPrivacyReport(ReportFormat format) {
  if (!scan_.scanIsCurrent()) {
    showToast(u"Run a fresh scan first");
    return;
  }
  // deferUntilDetections is given a method without arguments, so the format travels in the choice
  // of wrapper. For a JSON report that is exportJsonReport, which calls back in here with JsonFile
  // and so passes the scan check again.
  if (deferUntilDetections(format == ReportFormat::JsonFile ? &Workspace::exportJsonReport
                                                            : &Workspace::exportMarkdownReport)) {
    return;
  }
  const PrivacyReport report = buildPrivacyReport(PrivacyReportInput{
      scan_.sourceText(), scan_.profile(), scan_.entities(), privacy_.settings()});
  if (format == ReportFormat::JsonFile) {
    exportTextFile(utf8ToUtf16(privacyReportToJson(report)),
                   QStringLiteral("quietquill-privacy-report.json"),
                   QStringLiteral("application/json"));
  } else {
    exportTextFile(utf8ToUtf16(privacyReportToMarkdown(report)),
                   QStringLiteral("quietquill-privacy-report.md"), QStringLiteral("text/markdown"));
  }
}

void Workspace::exportJsonReport() {
  exportPrivacyReport(ReportFormat::JsonFile);
}

void Workspace::exportMarkdownReport() {
  exportPrivacyReport(ReportFormat::MarkdownFile);
}

}  // namespace qq
