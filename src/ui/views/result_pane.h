#pragma once

#include <string>

#include <QPlainTextEdit>

#include "ui/views/controls.h"
#include "ui/views/pane_head.h"
#include "ui/views/text_editor.h"

namespace qq {

class Workspace;

// Cleaned Prompt with its export and copy and the conversation it belongs to, the Clean & Copy
// strip, and the restore block.
class ResultPane : public Box {
  Q_OBJECT

 public:
  explicit ResultPane(Workspace& workspace, QWidget* parent = nullptr);

 private:
  // Everything, in the current language.
  void showAll();
  void showCleaned();
  void showCopyActions();
  void showReply();
  void showRestored();
  // The restore's summary line and the marks on values put back from altered placeholders.
  void showRestoreReport();
  void showCleanRefused();

  Workspace& workspace_;
  PaneHead* head_;
  ActionButton* export_;
  ActionButton* copy_;
  TextEditor* cleaned_;
  ActionButton* cleanAndCopy_;
  ActionButton* clearSession_;
  QLabel* cleanRefused_;
  PaneHead* restoreHead_;
  ActionButton* exportRestored_;
  ActionButton* copyRestored_;
  TextEditor* reply_;
  ActionButton* restore_;
  QPlainTextEdit* restored_;
  QLabel* restoreSummary_;
};

}  // namespace qq
