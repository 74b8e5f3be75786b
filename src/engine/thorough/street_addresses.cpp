#include "engine/thorough/street_addresses.h"

namespace qq {

std::vector<Entity> findStreetAddresses(std::u16string_view) {
  return {};
}

}  // namespace qq
