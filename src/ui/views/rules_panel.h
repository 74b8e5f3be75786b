#pragma once

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/models/rule_list_model.h"
#include "ui/views/controls.h"
#include "ui/views/panel.h"
#include "ui/views/row_list_view.h"
#include "ui/views/rule_tester_view.h"

namespace qq {

// The rule form with its tester, the rules backup and the rule list.
class RulesPanel : public Panel {
  Q_OBJECT

 public:
  explicit RulesPanel(ViewEnv env, QWidget* parent = nullptr);
  void refresh() override;

 private:
  void changeDraft(const std::function<void(CustomRule&)>& change);
  void importRules();
  void refreshFields();
  void refreshTypeList(const CustomRule& draft);
  // The one place that reads the workspace's rules into the model.
  void feedList();
  void clickRow(const QModelIndex& index, const QPoint& at);
  // Space switches the rule, Enter edits it, Delete removes it.
  bool keyOnRow(const QModelIndex& index, int key);

  QLabel* nameLabel_;
  QLineEdit* name_;
  QLabel* patternLabel_;
  QLineEdit* pattern_;
  QLabel* modeLabel_;
  QComboBox* mode_;
  QLabel* typeLabel_;
  QComboBox* type_;
  QCheckBox* caseSensitive_;
  RuleTesterView* tester_;
  ActionButton* save_;
  ActionButton* cancel_;
  ActionButton* import_;
  ActionButton* export_;
  QLabel* empty_;
  // The model belongs to the list, so it outlives the list's use of it.
  RowListView* list_;
  RuleListModel* model_;
};

}  // namespace qq
