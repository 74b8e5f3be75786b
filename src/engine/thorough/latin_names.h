#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Person names written in Latin script ("person-name").
std::vector<Entity> findLatinPersonNames(std::u16string_view text);

}  // namespace qq
