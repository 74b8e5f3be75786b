#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/views/controls.h"
#include "ui/views/elided_label.h"
#include "ui/views/panel.h"
#include "ui/views/rule_tester_view.h"

namespace qq {

// The rule form with its tester, the rules backup and the rule list.
class RulesPanel : public Panel {
 public:
  explicit RulesPanel(ViewEnv env, QWidget* parent = nullptr);
  void refresh() override;

 private:
  struct RuleRow {
    Box* box;
    Switch* toggle;
    ElidedLabel* name;
    ElidedLabel* pattern;
    QLabel* meta;
    ActionButton* edit;
    ActionButton* remove;
  };

  void changeDraft(const std::function<void(CustomRule&)>& change);
  void importRules();
  void refreshFields();
  void refreshTypeList(const CustomRule& draft);
  void refreshRows();
  RuleRow makeRow(std::size_t index);
  // The id of the rule that row `index` shows, or nothing when the list got shorter.
  std::optional<std::u16string> ruleIdAt(std::size_t index) const;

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
  QVBoxLayout* list_;
  std::vector<RuleRow> rows_;
};

}  // namespace qq
