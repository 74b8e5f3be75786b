/*
 * Holds the rule list and one draft, and writes the whole list to the store after each change to
 * it. Changes go through rulesEdited(), which signals even when the write fails, so the list in
 * memory can be ahead of the store. Editing works on a copy: the listed rule stays as it is until
 * saveDraft() replaces it.
 */
#include "ui/rules_model.h"

#include <algorithm>

#include "engine/custom_rules.h"
#include "engine/make_id.h"
#include "engine/whitespace.h"
#include "storage/rule_store.h"
#include "ui/messages.h"

namespace qq {

namespace {

// Returns the end iterator for an unknown id; a found iterator is valid only until the list grows
// or shrinks.
auto findRule(std::vector<CustomRule>& rules, const std::u16string& id) {
  return std::find_if(rules.begin(), rules.end(), [&](const CustomRule& r) { return r.id == id; });
}

}  // namespace

RulesModel::RulesModel(KeyValueStore& store, QObject* parent)
    : QObject(parent), store_(store), rules_(loadCustomRules(store_)), draft_(newRule()) {}

Status RulesModel::writeBack() {
  return saveCustomRules(store_, rules_);
}

Status RulesModel::rulesEdited() {
  const Status stored = writeBack();
  emit rulesChanged();
  return stored;
}

void RulesModel::resetDraft() {
  draft_ = newRule();
  editingRuleId_.reset();
  emit draftChanged();
}

void RulesModel::setDraft(CustomRule draft) {
  draft_ = std::move(draft);
  emit draftChanged();
}

// A rejected draft is left untouched along with the id being edited, so the user can correct it
// and save again.
std::u16string RulesModel::saveDraft() {
  if (isBlank(draft_.name) || isBlank(draft_.pattern)) return u"Name and pattern required";
  if (!validateRule(draft_).ok()) return u"Fix regex pattern";
  CustomRule saved = draft_;
  const auto edited = editingRuleId_ ? findRule(rules_, *editingRuleId_) : rules_.end();
  // Kept as a flag because push_back below may invalidate the iterator.
  const bool updating = edited != rules_.end();
  if (updating) {
    // The draft may carry a different id, so the edited rule's own id is restored and its place in
    // the list kept.
    saved.id = edited->id;
    *edited = std::move(saved);
  } else {
    saved.id = makeId(u"rule");
    rules_.push_back(std::move(saved));
  }
  // The draft is cleared before the write; if the store refuses, the rule is still in the list.
  resetDraft();
  if (!rulesEdited().ok()) return std::u16string(kRulesNotSavedMessage);
  return updating ? u"Rule updated" : u"Rule added";
}

bool RulesModel::edit(const std::u16string& ruleId) {
  const auto rule = findRule(rules_, ruleId);
  if (rule == rules_.end()) return false;
  draft_ = *rule;
  editingRuleId_ = ruleId;
  emit draftChanged();
  return true;
}

void RulesModel::cancelEdit() {
  resetDraft();
}

Status RulesModel::toggle(const std::u16string& ruleId) {
  const auto rule = findRule(rules_, ruleId);
  // An unknown id counts as success, with no write and no signal.
  if (rule == rules_.end()) return succeeded();
  rule->enabled = !rule->enabled;
  return rulesEdited();
}

Status RulesModel::remove(const std::u16string& ruleId) {
  const auto rule = findRule(rules_, ruleId);
  if (rule == rules_.end()) return succeeded();
  rules_.erase(rule);
  // Otherwise the draft would go on editing a rule that is gone, and saving it would add it again
  // as new.
  if (editingRuleId_ == ruleId) resetDraft();
  return rulesEdited();
}

Status RulesModel::addImported(std::vector<CustomRule> rules) {
  for (CustomRule& rule : rules) {
    rule.id = makeId(u"rule");
    rules_.push_back(std::move(rule));
  }
  return rulesEdited();
}

Status RulesModel::clearAll() {
  rules_.clear();
  resetDraft();
  return rulesEdited();
}

}  // namespace qq
