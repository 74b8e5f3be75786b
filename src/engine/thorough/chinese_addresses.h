#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Chinese addresses without a label word ("chinese-street-address").
std::vector<Entity> findChineseAddresses(std::u16string_view text);

}  // namespace qq
