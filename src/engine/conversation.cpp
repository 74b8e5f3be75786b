/*
 * Keeps conversations, each with the placeholder mappings gathered from its messages, in a list
 * where one is current. Redacting a message hands the conversation's mappings to the engine and
 * then folds the resulting ones back in, so the next message starts from the grown list. The set
 * tracks the current conversation by index, so changes to the list must leave that index on an
 * existing element, and the list itself non-empty. Merging builds a new list from two sets and
 * passes it through the same checked construction as any other list of parts.
 */
#include "engine/conversation.h"

#include <algorithm>
#include <unordered_set>

#include "engine/decimal_text.h"
#include "engine/iso_time.h"
#include "engine/make_id.h"
#include "engine/redaction.h"
#include "engine/whitespace.h"

namespace qq {

Conversation makeConversation(std::u16string name) {
  return Conversation{makeId(u"conversation"), std::move(name), isoTimeNow(), 0, {}};
}

RedactionResult redactIntoConversation(Conversation& conversation, std::u16string_view text,
                                       const std::vector<Entity>& entities,
                                       const Settings& settings) {
  RedactionResult result = redactText(text, entities, settings, conversation.mappings);
  addMessage(conversation, result.mappings);
  return result;
}

// The first entry for a placeholder wins, and a repeat, even within one message, is skipped. The
// count rises even when nothing was mapped, which is enough for mergeConversations to keep the
// conversation.
void addMessage(Conversation& conversation, const std::vector<MappingEntry>& messageMappings) {
  std::unordered_set<std::u16string> known;
  for (const auto& entry : conversation.mappings) known.insert(entry.placeholder);
  for (const auto& entry : messageMappings)
    if (known.insert(entry.placeholder).second) conversation.mappings.push_back(entry);
  ++conversation.messageCount;
}

ConversationSet mergeConversations(const ConversationSet& open, const ConversationSet& saved,
                                   MergeCurrent current) {
  const std::u16string& currentId =
      current == MergeCurrent::Open ? open.current().id : saved.current().id;
  // Unused conversations are dropped from the open set unless current.
  const auto kept = [&](const Conversation& c) {
    return c.messageCount > 0 || !c.mappings.empty() || c.id == currentId;
  };
  std::vector<Conversation> merged;
  std::unordered_set<std::u16string> ids;
  for (const Conversation& c : saved.conversations()) {
    const Conversation* newer = open.find(c.id);
    // One version is taken whole; mappings are not combined. An unused open copy that is not
    // current does not replace the saved one.
    merged.push_back(newer && kept(*newer) ? *newer : c);
    ids.insert(c.id);
  }
  for (const Conversation& c : open.conversations())
    if (!ids.contains(c.id) && kept(c)) merged.push_back(c);
  // Ids are unique in both sets and the current one was kept, so this always succeeds.
  return *ConversationSet::fromParts(std::move(merged), currentId);
}

ConversationSet::ConversationSet() {
  conversations_.push_back(makeConversation(nextDefaultName()));
}

std::optional<ConversationSet> ConversationSet::fromParts(std::vector<Conversation> conversations,
                                                          std::u16string_view currentId) {
  std::unordered_set<std::u16string> ids;
  for (const auto& c : conversations)
    if (!ids.insert(c.id).second) return std::nullopt;
  ConversationSet set;
  set.conversations_ = std::move(conversations);
  set.current_ = set.indexOf(currentId);
  // indexOf gives the size for an unknown id, so this also refuses an empty list (0 == 0).
  if (set.current_ == set.conversations_.size()) return std::nullopt;
  return set;
}

const Conversation* ConversationSet::find(std::u16string_view id) const {
  const std::size_t index = indexOf(id);
  return index == conversations_.size() ? nullptr : &conversations_[index];
}

// The reference points into the vector, so adding or removing a conversation can invalidate it.
Conversation& ConversationSet::startNew() {
  conversations_.push_back(makeConversation(nextDefaultName()));
  current_ = conversations_.size() - 1;
  return conversations_.back();
}

bool ConversationSet::switchTo(std::u16string_view id) {
  const std::size_t index = indexOf(id);
  if (index == conversations_.size()) return false;
  current_ = index;
  return true;
}

bool ConversationSet::rename(std::u16string_view id, std::u16string_view name) {
  const std::size_t index = indexOf(id);
  const std::u16string_view trimmed = trimWhitespace(name);
  // The length is counted in UTF-16 units after trimming; names need not be unique.
  if (index == conversations_.size() || trimmed.empty() ||
      trimmed.size() > kMaxConversationNameLength)
    return false;
  conversations_[index].name = std::u16string(trimmed);
  return true;
}

bool ConversationSet::remove(std::u16string_view id) {
  const std::size_t index = indexOf(id);
  if (index == conversations_.size()) return false;
  conversations_.erase(conversations_.begin() + static_cast<std::ptrdiff_t>(index));
  if (conversations_.empty()) {
    conversations_.push_back(makeConversation(nextDefaultName()));
    // With three conversations and index 2 current, removing index 0 or 2 leaves index 1 current.
    // Removing the current one from the middle keeps the index, which now selects its successor.
    current_ = 0;
  } else if (current_ > index || current_ == conversations_.size()) {
    --current_;
  }
  return true;
}

std::u16string ConversationSet::nextDefaultName() const {
  // Counting on from the list's length, past names the user already has.
  for (std::size_t n = conversations_.size() + 1;; ++n) {
    std::u16string name = u"Conversation " + decimalText(n);
    const bool used = std::any_of(conversations_.begin(), conversations_.end(),
                                  [&](const auto& c) { return c.name == name; });
    if (!used) return name;
  }
}

std::size_t ConversationSet::indexOf(std::u16string_view id) const {
  const auto it = std::find_if(conversations_.begin(), conversations_.end(),
                               [&](const auto& c) { return c.id == id; });
  return static_cast<std::size_t>(it - conversations_.begin());
}

}  // namespace qq
