#pragma once

#include <string>
#include <vector>

#include "engine/conversation.h"
#include "engine/entity.h"
#include "engine/result.h"

namespace qq::cli {

// The conversation in FILE (a name, never "-": the file is written back); a file that does not
// exist yet is a fresh empty conversation.
// A damaged file fails with "Invalid conversation file FILE: <reason>".
Result<Conversation> readConversationFile(const std::string& path);

// Cleans the text into the conversation in FILE and writes the grown conversation back
// (owner-only, atomically). Nothing is written when reading the file fails.
Result<RedactionResult> cleanIntoConversationFile(const std::string& path, std::u16string_view text,
                                                  const std::vector<Entity>& entities,
                                                  const Settings& settings);

}  // namespace qq::cli
