#pragma once

#include <string>
#include <string_view>

namespace qq {

// prefix + "-" + a random version-4 UUID from the secure random source.
std::u16string makeId(std::u16string_view prefix);

}  // namespace qq
