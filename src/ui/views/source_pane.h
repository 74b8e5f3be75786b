#pragma once

#include <QLabel>
#include <QStackedWidget>

#include "ui/views/controls.h"
#include "ui/views/file_chooser.h"
#include "ui/views/marked_text_view.h"
#include "ui/views/pane_head.h"
#include "ui/views/text_editor.h"

namespace qq {

// Original Text: counter and import/paste/clear, the editor, the source actions and the
// marked source with its scan status.
class SourcePane : public Box {
  Q_OBJECT

 public:
  SourcePane(ViewEnv env, QWidget* parent = nullptr);

 private:
  void reportSelection();
  // Everything, in the current language.
  void showAll();
  void showSource();
  void showMarkable();
  void showScanStatus();
  void showMarkedSource();

  ViewEnv env_;
  Workspace& workspace_;
  PaneHead* head_;
  QLabel* counter_;
  ActionButton* import_;
  ActionButton* paste_;
  ActionButton* clear_;
  TextEditor* editor_;
  ActionButton* mark_;
  ActionButton* addRule_;
  ActionButton* sample_;
  ActionButton* scan_;
  QLabel* markedTitle_;
  QLabel* scanStatus_;
  QStackedWidget* markedBody_;
  MarkedTextView* marked_;
  QLabel* emptyTitle_;
  QLabel* emptyDetail_;
};

}  // namespace qq
