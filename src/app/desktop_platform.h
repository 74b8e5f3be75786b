#pragma once

#include <QWidget>

#include "ui/platform.h"

namespace qq {

// The desktop around the workspace: the shell's clipboard commands and a save dialog that
// proposes the export's file name in the user's download folder.
class DesktopPlatform final : public WorkspacePlatform {
 public:
  explicit DesktopPlatform(QWidget& dialogParent) : dialogParent_(dialogParent) {}

  std::optional<std::u16string> readClipboard() override;
  bool writeClipboard(std::u16string_view text) override;
  bool writeSensitiveClipboard(std::u16string_view text,
                               std::chrono::milliseconds clearAfter) override;
  std::optional<QString> chooseExportPath(const QString& fileName,
                                          const QString& mediaType) override;
  bool confirm(const Confirmation& confirmation) override;

 private:
  QWidget& dialogParent_;
};

}  // namespace qq
