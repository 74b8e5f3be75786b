#include "engine/thorough/chinese_organisations.h"

namespace qq {

std::vector<Entity> findChineseOrganisations(std::u16string_view) {
  return {};
}

}  // namespace qq
