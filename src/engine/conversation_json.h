#pragma once

#include <cstddef>

#include "engine/conversation.h"
#include "engine/records_json.h"
#include "engine/result.h"

namespace qq {

// Limits past which a conversation record is taken as damaged rather than read.
inline constexpr std::size_t kMaxConversations = 1000;
inline constexpr std::size_t kMaxConversationMappings = 100000;

// The "format" member that tells a conversation file from a bare mapping array.
inline constexpr std::string_view kConversationFileFormat = "quietquill-conversation";

// Members id, name, createdAt, messageCount, mappings.
Json toJson(const Conversation& conversation);
// Members currentId and conversations.
Json toJson(const ConversationSet& set);
// The command line's file: format and version first, then the conversation's members.
Json conversationFileJson(const Conversation& conversation);

// Strict: every member present with its type, ids and names non-empty, a conversation's
// placeholders distinct, within the limits above. The Invalid error is one line naming the
// first problem ("conversation 2: mappings item 3: missing \"label\"").
Result<Conversation> conversationFromJson(const Json& j);
Result<ConversationSet> conversationSetFromJson(const Json& j);
// True for a JSON object whose "format" is a conversation file's, valid or not.
bool isConversationFile(const Json& j);
// Also checks the format and version members.
Result<Conversation> conversationFileFromJson(const Json& j);

}  // namespace qq
