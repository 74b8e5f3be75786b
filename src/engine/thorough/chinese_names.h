#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Chinese personal names without a label word ("chinese-person-name").
std::vector<Entity> findChinesePersonNames(std::u16string_view text);

}  // namespace qq
