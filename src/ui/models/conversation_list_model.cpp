/*
 * Presents conversations as a flat Qt list holding the id, the name and two counts per row.
 * setConversations() resets the model when the sequence of ids changes and otherwise signals the
 * rows that differ. No language is stored here, so a language switch leaves the rows equal and
 * produces no signal by itself; call retranslate() after installing the new translator. The
 * translated name and counts are worked out in data() on request.
 */
#include "ui/models/conversation_list_model.h"

#include <algorithm>

#include <QRegularExpression>

#include "ui/shared_text.h"

namespace qq {

ConversationListModel::ConversationListModel(QObject* parent) : QAbstractListModel(parent) {}

void ConversationListModel::setConversations(const std::vector<Conversation>& conversations) {
  std::vector<Row> rows;
  rows.reserve(conversations.size());
  for (const Conversation& c : conversations)
    rows.push_back(Row{c.id, c.name, c.messageCount, c.mappings.size()});
  // Ids are compared position by position together with the length, so reordering the same
  // conversations also resets the model.
  const bool sameIds = std::equal(rows_.begin(), rows_.end(), rows.begin(), rows.end(),
                                  [](const Row& a, const Row& b) { return a.id == b.id; });
  if (!sameIds) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    return;
  }
  // Both lists have the same length here, so one index serves both.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows_[i] == rows[i]) continue;
    rows_[i] = std::move(rows[i]);
    const QModelIndex row = index(static_cast<int>(i));
    emit dataChanged(row, row);
  }
}

int ConversationListModel::rowOf(const std::u16string& id) const {
  const auto it =
      std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.id == id; });
  return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

void ConversationListModel::retranslate() {
  if (!rows_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

int ConversationListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ConversationListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    // Editors start from the shown name, so a numbered name appears there in the interface
    // language, not as stored.
    case Qt::EditRole:
      return displayName(row.name);
    case IdRole:
      return qs(row.id);
    case CountsRole:
    case Qt::ToolTipRole:
      return countsText(row.messages, row.mappings);
    default:
      return {};
  }
}

QString ConversationListModel::displayName(const std::u16string& name) {
  // Matching is case-sensitive and takes one to nine digits without a leading zero: "Conversation
  // 12" is translated with 12 put back in, while "Conversation 02" and "Conversation 0" stay as
  // written. Being static, the pattern is built once.
  static const QRegularExpression numbered(QStringLiteral("^Conversation ([1-9][0-9]{0,8})$"));
  const QRegularExpressionMatch match = numbered.match(qs(name));
  return match.hasMatch() ? tr("Conversation %1").arg(match.captured(1)) : qs(name);
}

QString ConversationListModel::countsText(std::size_t messages, std::size_t mappings) {
  // Two tr() calls, because each chooses its plural form from a single count.
  return tr("%n messages", nullptr, static_cast<int>(messages)) + QStringLiteral(" · ") +
         tr("%n mappings", nullptr, static_cast<int>(mappings));
}

}  // namespace qq
