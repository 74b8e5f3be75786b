#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Secret values the catalogue misses: quoted or punctuated key/value secrets, random-looking values
// of generic secret assignments.
std::vector<Entity> findLooseSecrets(std::u16string_view text);

}  // namespace qq
