#pragma once

#include <string_view>

namespace qq {

// Shown as written in the privacy panel's about card.
inline constexpr std::u16string_view APP_VERSION = u"0.1.0";

}  // namespace qq
