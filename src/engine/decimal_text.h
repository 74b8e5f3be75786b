#pragma once

#include <string>

namespace qq {

// A count or offset in decimal, as it appears in ids, placeholders and messages.
inline std::u16string decimalText(std::size_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace qq
