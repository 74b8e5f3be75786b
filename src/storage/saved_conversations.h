#pragma once

#include <string>

#include "engine/conversation.h"
#include "storage/saved_session_record.h"

namespace qq {

// The session to save for a set of conversations: the current conversation's id, time and
// mapping in the members every version reads, and the whole set beside them.
SavedSession savedSessionOf(const ConversationSet& set, Profile profile,
                            std::u16string cleanedText);

// The conversations of an opened session; a session saved before conversations existed opens
// as one conversation holding its mapping.
ConversationSet conversationsOf(const SavedSession& session);

}  // namespace qq
