#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/conversation.h"
#include "engine/entity.h"

namespace qq {

// What one clean leaves behind for a later restore; encrypted before it is stored.
struct SavedSession {
  std::u16string id;
  std::u16string createdAt;
  Profile profile = Profile::General;
  std::vector<MappingEntry> mappings;
  std::u16string cleanedText;
  // Every conversation, when the writer keeps them; the fields above then describe the
  // current one. Payloads of earlier versions hold none (see saved_session_json.cpp).
  std::optional<ConversationSet> conversations = std::nullopt;
  bool operator==(const SavedSession&) const = default;
};

}  // namespace qq
