#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Phone numbers in national and international formats ("phone-number"); numbers without a
// country code are read in `regions`, in order.
std::vector<Entity> findPhoneNumbers(std::u16string_view text,
                                     const std::vector<std::string>& regions);

}  // namespace qq
