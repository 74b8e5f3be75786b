/*
 * Finds the longest lexicon entry that starts at, or ends right before, a position in UTF-16 text,
 * with one-bit tables per code unit to turn most positions away before a set lookup.
 */
#include "engine/thorough/chinese_text.h"

#include <algorithm>
#include <string>

#include "engine/utf.h"

namespace qq::zh {

Words::Words(std::string_view lexiconName)
    : set_(lexicon(lexiconName)), starts_(0x10000, false), ends_(0x10000, false) {
  for (const std::u16string& entry : lexiconEntries(lexiconName)) {
    starts_[entry.front()] = true;
    ends_[entry.back()] = true;
  }
}

std::size_t wordAt(std::u16string_view text, std::size_t at, const Words& words) {
  if (at >= text.size() || !words.mayStartWith(text[at])) return 0;
  // Goes from long to short, so the first hit is the longest; the min keeps the substring inside
  // the text.
  for (std::size_t n = std::min(words.longest(), text.size() - at); n > 0; --n)
    if (words.contains(text.substr(at, n))) return n;
  return 0;
}

std::size_t wordBefore(std::u16string_view text, std::size_t at, const Words& words) {
  if (at == 0 || at > text.size() || !words.mayEndWith(text[at - 1])) return 0;
  for (std::size_t n = std::min(words.longest(), at); n > 0; --n)
    if (words.contains(text.substr(at - n, n))) return n;
  return 0;
}

}  // namespace qq::zh
