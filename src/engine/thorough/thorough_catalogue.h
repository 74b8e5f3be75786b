#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// A detector of the thorough mode. Its hits are built-in hits like the catalogue's: the same
// entity types, so placeholders stay [PERSON_1], [PHONE_1], ...
struct ThoroughDetector {
  std::u16string id;
  std::u16string type;
  Category category;
  std::u16string label;
  Risk risk;
  double confidence;
};

// Every thorough detector, in collection order (which decides ties in overlap resolution).
const std::vector<ThoroughDetector>& thoroughDetectors();
// The detector with this id; an unknown id is a programming error and throws.
const ThoroughDetector& thoroughDetector(std::u16string_view id);

// The entity for text[start, end) found by `detector`; enabled by default.
Entity thoroughHit(std::u16string_view text, const ThoroughDetector& detector, std::size_t start,
                   std::size_t end);
// Shorthand for detector functions: appends thoroughHit(text, thoroughDetector(id), ...).
void addThoroughHit(std::vector<Entity>& hits, std::u16string_view text, std::u16string_view id,
                    std::size_t start, std::size_t end);

}  // namespace qq
