#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "engine/entity.h"
#include "engine/result.h"
#include "storage/key_value_store.h"

namespace qq {

// The custom rules and the rule being written or edited. The rules reach the store as soon
// as they change.
class RulesModel : public QObject {
  Q_OBJECT

 public:
  // Reads the rules from the store.
  explicit RulesModel(KeyValueStore& store, QObject* parent = nullptr);
  // Writes the rules read back in their own form.
  [[nodiscard]] Status writeBack();

  const std::vector<CustomRule>& list() const { return rules_; }
  const CustomRule& draft() const { return draft_; }
  const std::optional<std::u16string>& editingRuleId() const { return editingRuleId_; }

  void setDraft(CustomRule draft);
  // Adds the draft as a new rule or puts it in place of the one being edited, then starts a
  // new draft. Returns the outcome to show: what is missing, "Rule added", "Rule updated", or
  // that the store refused the rules.
  std::u16string saveDraft();
  // Copies the rule into the draft; false when there is no such rule.
  bool edit(const std::u16string& ruleId);
  void cancelEdit();
  [[nodiscard]] Status toggle(const std::u16string& ruleId);
  [[nodiscard]] Status remove(const std::u16string& ruleId);
  // Adds rules read from a file under new identifiers, so importing twice cannot collide.
  [[nodiscard]] Status addImported(std::vector<CustomRule> rules);
  [[nodiscard]] Status clearAll();

 signals:
  void rulesChanged();
  void draftChanged();

 private:
  Status rulesEdited();
  void resetDraft();

  KeyValueStore& store_;
  std::vector<CustomRule> rules_;
  CustomRule draft_;
  std::optional<std::u16string> editingRuleId_;
};

}  // namespace qq
