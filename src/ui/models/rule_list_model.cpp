/*
 * Presents the custom rules as a flat Qt list and marks those whose matching was cut short. Two
 * inputs arrive separately: setRules() supplies the rules and the language, setStoppedEarly() the
 * ids of the affected rules. They are joined by id when data() runs, so either can be updated
 * without the other. Ids that match no present rule have no effect.
 */
#include "ui/models/rule_list_model.h"

#include <algorithm>

#include "engine/scan.h"
#include "ui/shared_text.h"

namespace qq {

RuleListModel::RuleListModel(QObject* parent) : QAbstractListModel(parent) {}

void RuleListModel::setRules(const std::vector<CustomRule>& rules, Language language) {
  // Compares ids in order and the lengths, so an edited rule keeps its row while an added, removed
  // or moved one resets the model.
  const bool sameRules =
      std::equal(rules_.begin(), rules_.end(), rules.begin(), rules.end(),
                 [](const CustomRule& a, const CustomRule& b) { return a.id == b.id; });
  if (!sameRules) {
    beginResetModel();
    rules_ = rules;
    language_ = language;
    endResetModel();
    return;
  }
  const bool retranslated = language_ != language;
  language_ = language;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (rules_[i] == rules[i]) continue;
    // Stored before the signal, because views may read the row while handling it.
    rules_[i] = rules[i];
    const QModelIndex row = index(static_cast<int>(i));
    if (!retranslated) emit dataChanged(row, row);
  }
  if (retranslated && !rules_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

void RuleListModel::setStoppedEarly(std::vector<std::u16string> ruleIds) {
  // An unchanged list causes no repaint. The comparison respects order, so the same ids in another
  // order count as a change, which costs one extra refresh.
  if (ruleIds == stoppedEarly_) return;
  stoppedEarly_ = std::move(ruleIds);
  // Signals the whole list instead of working out which rows gained or lost the mark.
  if (!rules_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

bool RuleListModel::stoppedEarly(const CustomRule& rule) const {
  return std::find(stoppedEarly_.begin(), stoppedEarly_.end(), rule.id) != stoppedEarly_.end();
}

int RuleListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rules_.size());
}

QVariant RuleListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const CustomRule& rule = rules_[static_cast<std::size_t>(index.row())];
  // Rule names are the user's text, never looked up.
  const QString name = qs(rule.name);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return name;
    case RuleIdRole:
      return qs(rule.id);
    case PatternRole:
      return qs(rule.pattern);
    case MetaRole:
    case Qt::AccessibleDescriptionRole: {
      // The mode and the type are translated separately and then joined; a rule that stopped early
      // gets its notice in front of both.
      const QString meta = (rule.mode == RuleMode::Regex ? tr("Regex") : tr("Keyword")) +
                           QStringLiteral(" · ") + sharedText(titleCaseType(rule.type));
      // First, so a narrow list that cuts the line still shows it.
      return stoppedEarly(rule) ? tr("Stopped early") + QStringLiteral(" · ") + meta : meta;
    }
    case Qt::ToolTipRole:
      // An empty value means no tooltip for rules that ran to the end.
      if (!stoppedEarly(rule)) return {};
      return tr(
          "This rule needed too much matching work on this text and stopped early; later "
          "matches may be missing. A simpler pattern avoids this.");
    case StoppedEarlyRole:
      return stoppedEarly(rule);
    case EnabledRole:
      return rule.enabled;
    case Qt::CheckStateRole:
      return rule.enabled ? Qt::Checked : Qt::Unchecked;
    case EditNameRole:
      // Includes the rule's name so that the edit buttons of different rows can be told apart; the
      // remove text below does the same.
      return tr("Edit") + u' ' + name;
    case RemoveNameRole:
      return tr("Remove") + u' ' + name;
    default:
      return {};
  }
}

Qt::ItemFlags RuleListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

}  // namespace qq
