#include "engine/thorough/organisations.h"

namespace qq {

std::vector<Entity> findOrganisations(std::u16string_view) {
  return {};
}

}  // namespace qq
