#pragma once

#include <string>
#include <vector>

#include "engine/entity.h"

namespace qq {

// What one clean leaves behind for a later restore; encrypted before it is stored.
struct SavedSession {
  std::u16string id;
  std::u16string createdAt;
  Profile profile = Profile::General;
  std::vector<MappingEntry> mappings;
  std::u16string cleanedText;
  bool operator==(const SavedSession&) const = default;
};

}  // namespace qq
