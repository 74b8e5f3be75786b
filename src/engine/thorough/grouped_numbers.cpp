#include "engine/thorough/grouped_numbers.h"

namespace qq {

std::vector<Entity> findGroupedNumbers(std::u16string_view) {
  return {};
}

}  // namespace qq
