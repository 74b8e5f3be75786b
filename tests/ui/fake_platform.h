#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QString>

#include "ui/platform.h"

namespace qq::test {

// A clipboard in memory and a save dialog that answers with a file in a chosen folder.
class FakePlatform final : public WorkspacePlatform {
 public:
  std::optional<std::u16string> clipboard = u"";  // nothing: the clipboard cannot be read
  bool clipboardWritable = true;
  int clipboardWrites = 0;
  // The clearing delay of each write of original values.
  std::vector<std::chrono::milliseconds> sensitiveClearDelays;
  QString exportFolder;  // empty: every save dialog is cancelled
  std::vector<QString> offeredNames;
  std::vector<QString> offeredMediaTypes;
  bool confirmAnswer = true;
  std::vector<Confirmation> confirmations;

  std::optional<std::u16string> readClipboard() override { return clipboard; }
  bool writeClipboard(std::u16string_view text) override {
    if (!clipboardWritable) return false;
    ++clipboardWrites;
    clipboard = std::u16string(text);
    return true;
  }
  bool writeSensitiveClipboard(std::u16string_view text,
                               std::chrono::milliseconds clearAfter) override {
    if (!writeClipboard(text)) return false;
    sensitiveClearDelays.push_back(clearAfter);
    return true;
  }
  std::optional<QString> chooseExportPath(const QString& fileName,
                                          const QString& mediaType) override {
    offeredNames.push_back(fileName);
    offeredMediaTypes.push_back(mediaType);
    if (exportFolder.isEmpty()) return std::nullopt;
    return QDir(exportFolder).filePath(fileName);
  }
  bool confirm(const Confirmation& confirmation) override {
    confirmations.push_back(confirmation);
    return confirmAnswer;
  }
};

}  // namespace qq::test
