#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"
#include "test_text.h"

namespace qq::test {

// A finding as the detector tables compare it: which detector, what value.
struct Hit {
  std::u16string id;
  std::u16string value;
  bool operator==(const Hit&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Hit& hit) {
  return out << u8(hit.id) << ":" << u8(hit.value);
}

// The hits of a detector's entities, each checked to hold the text it covers.
inline std::vector<Hit> hitsOf(std::u16string_view text, const std::vector<Entity>& entities) {
  std::vector<Hit> out;
  for (const Entity& e : entities) {
    EXPECT_EQ(text.substr(e.start, e.end - e.start), e.value);
    out.push_back({e.detectorId, e.value});
  }
  return out;
}

}  // namespace qq::test
