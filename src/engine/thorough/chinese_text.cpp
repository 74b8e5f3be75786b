#include "engine/thorough/chinese_text.h"

#include <algorithm>

namespace qq::zh {

std::size_t wordAt(std::u16string_view text, std::size_t at, const WordSet& words) {
  if (at >= text.size()) return 0;
  for (std::size_t n = std::min(words.longest(), text.size() - at); n > 0; --n)
    if (words.contains(text.substr(at, n))) return n;
  return 0;
}

std::size_t wordBefore(std::u16string_view text, std::size_t at, const WordSet& words) {
  for (std::size_t n = std::min(words.longest(), at); n > 0; --n)
    if (words.contains(text.substr(at - n, n))) return n;
  return 0;
}

}  // namespace qq::zh
