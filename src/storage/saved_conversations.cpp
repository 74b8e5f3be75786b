/*
 * Converts between the live set of conversations and the saved record, in both directions.
 */
#include "storage/saved_conversations.h"

namespace qq {

SavedSession savedSessionOf(const ConversationSet& set, Profile profile,
                            std::u16string cleanedText) {
  const Conversation& current = set.current();
  return SavedSession{current.id,       current.createdAt,      profile,
                      current.mappings, std::move(cleanedText), set};
}

ConversationSet conversationsOf(const SavedSession& session) {
  // The whole set wins when present; the single-conversation members are then ignored.
  if (session.conversations) return *session.conversations;
  ConversationSet set;
  Conversation& only = set.current();
  // An empty id or time leaves the new conversation's own value in place.
  if (!session.id.empty()) only.id = session.id;
  if (!session.createdAt.empty()) only.createdAt = session.createdAt;
  only.messageCount = 1;  // an earlier version saved after each clean
  only.mappings = session.mappings;
  return set;
}

}  // namespace qq
