#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/thorough/lexicon.h"

namespace qq::zh {

// CJK unified ideographs (basic block, extension A and the compatibility block).
inline bool isHan(char16_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0xF900 && c <= 0xFAFF);
}
inline bool isLatinLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xFF21 && c <= 0xFF3A) ||
         (c >= 0xFF41 && c <= 0xFF5A);
}
// ASCII and full-width digits.
inline bool isDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= 0xFF10 && c <= 0xFF19);
}
// The middle dots that join the parts of a transliterated name.
inline bool isNameDot(char16_t c) {
  return c == 0x00B7 || c == 0x2027 || c == 0x2022 || c == 0x30FB || c == 0xFF65;
}

// A lexicon that also knows the code units its entries start and end with: the readers try
// every position of the text, and most are ruled out by one bit before any hashing.
class Words {
 public:
  explicit Words(std::string_view lexiconName);
  bool contains(std::u16string_view word) const { return set_.contains(word); }
  std::size_t longest() const { return set_.longest(); }
  // False when no entry starts (ends) with c. Units below U+0180 may change under foldCase and
  // are always let through.
  bool mayStartWith(char16_t c) const { return c < kFoldFree || starts_[c]; }
  bool mayEndWith(char16_t c) const { return c < kFoldFree || ends_[c]; }

 private:
  static constexpr char16_t kFoldFree = 0x180;
  const WordSet& set_;
  std::vector<bool> starts_;
  std::vector<bool> ends_;
};

// Length of the longest entry of `words` that starts at text[at], or 0.
std::size_t wordAt(std::u16string_view text, std::size_t at, const Words& words);
// Length of the longest entry of `words` that ends right before text[at], or 0.
std::size_t wordBefore(std::u16string_view text, std::size_t at, const Words& words);

}  // namespace qq::zh
