#include "engine/thorough/latin_names.h"

namespace qq {

std::vector<Entity> findLatinPersonNames(std::u16string_view) {
  return {};
}

}  // namespace qq
