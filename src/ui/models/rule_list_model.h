#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QAbstractListModel>

#include "engine/entity.h"
#include "ui/workspace_state.h"

namespace qq {

// The custom rules in list order: name and pattern as typed, mode and type in the current
// language, and the switch.
class RuleListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role {
    RuleIdRole = Qt::UserRole + 1,
    PatternRole,
    MetaRole,  // "Keyword · Custom"
    EnabledRole,
    EditNameRole,      // "Edit <name>"
    RemoveNameRole,    // "Remove <name>"
    StoppedEarlyRole,  // ran out of matching work on the scanned text
  };
  explicit RuleListModel(QObject* parent = nullptr);

  // Other rules reset the model; the same rules edited or switched change only their rows; a
  // new language changes every row.
  void setRules(const std::vector<CustomRule>& rules, Language language);
  // The rules that stopped early on the current scan; their rows say so.
  void setStoppedEarly(std::vector<std::u16string> ruleIds);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  bool stoppedEarly(const CustomRule& rule) const;

  std::vector<CustomRule> rules_;
  std::vector<std::u16string> stoppedEarly_;
  std::optional<Language> language_;
};

}  // namespace qq
