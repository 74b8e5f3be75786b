/*
 * Wraps the conversation set so that each successful change goes through publish(), which raises
 * the revision if the current mapping may have moved and then signals.
 */
#include "ui/conversation_model.h"

namespace qq {

ConversationModel::ConversationModel(QObject* parent) : QObject(parent) {}

void ConversationModel::addMessage(const std::vector<MappingEntry>& messageMappings) {
  qq::addMessage(set_.current(), messageMappings);
  publish(true);
}

void ConversationModel::startNew() {
  set_.startNew();
  publish(true);
}

void ConversationModel::openAs(std::u16string_view name,
                               const std::vector<MappingEntry>& mappings) {
  for (const Conversation& c : set_.conversations()) {
    if (c.name == name && c.mappings == mappings) {
      // Returning at once matters: the switch may alter the set being looped over.
      switchTo(c.id);
      return;
    }
  }
  const Conversation& fresh = set_.startNew();
  set_.rename(fresh.id, name);
  // startNew() has made the fresh conversation current, so the mapping lands there.
  qq::addMessage(set_.current(), mappings);
  publish(true);
}

bool ConversationModel::switchTo(std::u16string_view id) {
  // Already current counts as success, but the revision stays, so work in progress remains valid.
  if (id == set_.current().id) return true;
  if (!set_.switchTo(id)) return false;
  publish(true);
  return true;
}

bool ConversationModel::rename(std::u16string_view id, std::u16string_view name) {
  if (!set_.rename(id, name)) return false;
  // A name does not affect the mapping, so the revision is kept.
  publish(false);
  return true;
}

bool ConversationModel::remove(std::u16string_view id) {
  // Read before the removal, after which another conversation may be current.
  const bool wasCurrent = id == set_.current().id;
  if (!set_.remove(id)) return false;
  publish(wasCurrent);
  return true;
}

void ConversationModel::mergeSaved(const ConversationSet& saved, MergeCurrent current) {
  ConversationSet merged = mergeConversations(set_, saved, current);
  // Compared before set_ is overwritten by the move.
  const bool moved = merged.current() != set_.current();
  set_ = std::move(merged);
  publish(moved);
}

void ConversationModel::clear() {
  set_ = ConversationSet();
  publish(true);
}

void ConversationModel::publish(bool currentMoved) {
  // Raised before the signals, so slots already read the new revision.
  if (currentMoved) ++revision_;
  emit listChanged();
  if (currentMoved) emit currentChanged();
}

}  // namespace qq
