#include "engine/thorough/phone_numbers.h"

namespace qq {

std::vector<Entity> findPhoneNumbers(std::u16string_view, const std::vector<std::string>&) {
  return {};
}

}  // namespace qq
