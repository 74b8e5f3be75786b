#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <QAbstractListModel>

#include "engine/conversation.h"

namespace qq {

// The conversations by name, in the set's order; originals never enter the model.
class ConversationListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    // "2 messages · 5 mappings", in the current language.
    CountsRole,
  };
  explicit ConversationListModel(QObject* parent = nullptr);

  // Other conversations reset the model; the same ones renamed or grown change their rows.
  void setConversations(const std::vector<Conversation>& conversations);
  // The row of the conversation with this id, or -1.
  int rowOf(const std::u16string& id) const;
  // Every row's shown name and counts change language.
  void retranslate();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  static QString countsText(std::size_t messages, std::size_t mappings);
  // The name as shown: the numbered names new conversations get ("Conversation 2") in the
  // interface language, others as the user wrote them.
  static QString displayName(const std::u16string& name);

 private:
  struct Row {
    std::u16string id;
    std::u16string name;
    std::size_t messages = 0;
    std::size_t mappings = 0;
    bool operator==(const Row&) const = default;
  };

  std::vector<Row> rows_;
};

}  // namespace qq
