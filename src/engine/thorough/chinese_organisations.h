#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Chinese organisation names: companies, groups, banks, institutes, universities, hospitals
// ("chinese-organisation").
std::vector<Entity> findChineseOrganisations(std::u16string_view text);

}  // namespace qq
