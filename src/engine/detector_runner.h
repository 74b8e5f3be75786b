#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Hits of every built-in detector of the profile followed by the URL-parameter hits, in
// collection order (catalogue order, then match order), before overlap resolution.
std::vector<Entity> runBuiltInDetectors(std::u16string_view text, Profile profile);

}  // namespace qq
