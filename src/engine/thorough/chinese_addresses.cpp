#include "engine/thorough/chinese_addresses.h"

namespace qq {

std::vector<Entity> findChineseAddresses(std::u16string_view) {
  return {};
}

}  // namespace qq
