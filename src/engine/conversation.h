#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// One chat with an AI: its mapping grows with every message cleaned into it, so a value keeps
// its placeholder across messages and a reply restores from the whole mapping.
struct Conversation {
  std::u16string id;
  std::u16string name;
  std::u16string createdAt;
  std::size_t messageCount = 0;
  std::vector<MappingEntry> mappings;
  bool operator==(const Conversation&) const = default;
};

// The longest name a conversation takes, in UTF-16 code units.
inline constexpr std::size_t kMaxConversationNameLength = 200;

// A fresh empty conversation with a new id and the current time.
Conversation makeConversation(std::u16string name);

// Cleans one message into the conversation: values it already maps keep their placeholders,
// new ones are numbered after those in use, and their entries join its mapping. The result's
// mapping is this message's alone, in text order; into an empty conversation the result is
// exactly redactText's.
RedactionResult redactIntoConversation(Conversation& conversation, std::u16string_view text,
                                       const std::vector<Entity>& entities,
                                       const Settings& settings);
// Counts one message cleaned against the conversation's mapping (redactText with it as
// `taken`): entries with placeholders it does not hold yet join its mapping.
void addMessage(Conversation& conversation, const std::vector<MappingEntry>& messageMappings);

// The conversations of the window and the current one. Never empty: a new install and the
// removal of the last conversation both leave one fresh conversation.
class ConversationSet {
 public:
  ConversationSet();

  // Nothing when the list is empty, two conversations share an id or `currentId` names none.
  static std::optional<ConversationSet> fromParts(std::vector<Conversation> conversations,
                                                  std::u16string_view currentId);

  const std::vector<Conversation>& conversations() const { return conversations_; }
  const Conversation& current() const { return conversations_[current_]; }
  Conversation& current() { return conversations_[current_]; }
  const Conversation* find(std::u16string_view id) const;

  // Adds an empty conversation named "Conversation N" after the others and makes it current.
  Conversation& startNew();
  // Each is false, changing nothing, when no conversation has the id.
  bool switchTo(std::u16string_view id);
  // Also false for a blank name or one longer than kMaxConversationNameLength once its
  // surrounding spaces are trimmed.
  bool rename(std::u16string_view id, std::u16string_view name);
  // Removing the current conversation makes the next one current (the previous one when it
  // was the last).
  bool remove(std::u16string_view id);

  bool operator==(const ConversationSet&) const = default;

 private:
  std::u16string nextDefaultName() const;
  std::size_t indexOf(std::u16string_view id) const;

  std::vector<Conversation> conversations_;
  std::size_t current_ = 0;
};

// Which conversation is current once saved conversations join the open ones.
enum class MergeCurrent { Open, Saved };

// The saved conversations followed by the open ones they lack. An open conversation with a
// saved one's id is the newer copy and takes its place; open conversations that never held a
// message are left out, unless one stays current.
ConversationSet mergeConversations(const ConversationSet& open, const ConversationSet& saved,
                                   MergeCurrent current);

}  // namespace qq
