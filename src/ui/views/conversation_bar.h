#pragma once

#include <QComboBox>
#include <QLabel>

#include "ui/views/controls.h"
#include "ui/views/elided_label.h"

namespace qq {

class ConversationListModel;
class Workspace;

// The current conversation above the cleaned prompt: a chooser to switch, its message and
// mapping counts, and New, Rename and Delete.
class ConversationBar : public Box {
  Q_OBJECT

 public:
  explicit ConversationBar(Workspace& workspace, QWidget* parent = nullptr);

 private:
  void showAll();
  void showList();
  void askNewName();

  Workspace& workspace_;
  ConversationListModel* model_;
  QComboBox* chooser_;
  ElidedLabel* counts_;
  ActionButton* new_;
  ActionButton* rename_;
  ActionButton* delete_;
};

}  // namespace qq
