#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Postal addresses in Latin script: street lines, PO boxes, letterhead lines ("street-address").
std::vector<Entity> findStreetAddresses(std::u16string_view text);

}  // namespace qq
