#pragma once

#include "engine/records_json.h"
#include "engine/result.h"
#include "storage/saved_session_record.h"

namespace qq {

// Members in the order id, createdAt, profile, mappings, cleanedText, then conversations
// when the session holds them.
Json toJson(const SavedSession& session);

// Reads a decrypted record without judging it: a member that is missing or of another type
// takes its empty value (an unknown profile reads as general), and mapping elements that are
// not objects are skipped. Only a value that is not an object fails, and a "conversations"
// member that is not a valid set (Damaged, naming the first problem).
Result<SavedSession> savedSessionFromJson(const Json& j);

}  // namespace qq
