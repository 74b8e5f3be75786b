#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Card, China ID and IBAN numbers written in groups, checked by their check digits.
std::vector<Entity> findGroupedNumbers(std::u16string_view text);

}  // namespace qq
