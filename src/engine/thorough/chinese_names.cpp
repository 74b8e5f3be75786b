#include "engine/thorough/chinese_names.h"

namespace qq {

std::vector<Entity> findChinesePersonNames(std::u16string_view) {
  return {};
}

}  // namespace qq
