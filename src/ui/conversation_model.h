#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>

#include "engine/conversation.h"
#include "engine/entity.h"

namespace qq {

// The chats the user cleans messages for, and the current one whose mapping cleaning numbers
// against and restore reads. Kept in memory; the workspace saves it inside the encrypted
// session when the user asks for that.
class ConversationModel : public QObject {
  Q_OBJECT

 public:
  explicit ConversationModel(QObject* parent = nullptr);

  const ConversationSet& set() const { return set_; }
  const Conversation& current() const { return set_.current(); }
  const std::vector<MappingEntry>& mappings() const { return set_.current().mappings; }
  // Changes whenever another conversation becomes current or the current mapping changes, so
  // work started against one mapping can tell that it moved on.
  std::uint64_t revision() const { return revision_; }

  // One more message cleaned against the current mapping (as `taken`).
  void addMessage(const std::vector<MappingEntry>& messageMappings);
  void startNew();
  // A new current conversation under this name holding one message's mapping; an existing one
  // with the same name and mapping becomes current instead.
  void openAs(std::u16string_view name, const std::vector<MappingEntry>& mappings);
  // False, changing nothing, for an unknown id (and, for rename, an unusable name).
  bool switchTo(std::u16string_view id);
  bool rename(std::u16string_view id, std::u16string_view name);
  bool remove(std::u16string_view id);
  // Saved conversations join the open ones (mergeConversations).
  void mergeSaved(const ConversationSet& saved, MergeCurrent current);
  // Back to one empty conversation.
  void clear();

 signals:
  // Names, order or counts of the list.
  void listChanged();
  // Another conversation became current, or the current mapping changed.
  void currentChanged();

 private:
  // Tells the listeners; `currentMoved` when the current conversation or its mapping changed.
  void publish(bool currentMoved);

  ConversationSet set_;
  std::uint64_t revision_ = 0;
};

}  // namespace qq
