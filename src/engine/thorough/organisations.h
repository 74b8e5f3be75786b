#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Organisation names in Latin script: legal forms, firm names ("organisation").
std::vector<Entity> findOrganisations(std::u16string_view text);

}  // namespace qq
