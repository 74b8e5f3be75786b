/*
 * Cuts text into word and single-character tokens in one left-to-right pass, and answers case and
 * digit questions about a token's text. Tokens hold offsets rather than characters, so a caller
 * slices the same text again before asking those questions. White space yields no token; it
 * survives only as flags on the token after it, and at the end of the text it is dropped.
 */
#include "engine/thorough/address_tokens.h"

namespace qq {

bool isLatinUpper(char16_t c) {
  if (c >= u'A' && c <= u'Z') return true;
  if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
  if (c >= 0x100 && c <= 0x17F) {
    // Upper and lower case alternate here, usually with upper on even code points (U+0100), but in
    // these two ranges on odd ones (U+0139).
    const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return shifted ? (c % 2 == 1) : (c % 2 == 0);
  }
  return false;
}

namespace {

bool wordChar(char16_t c) {
  return isLatinLetter(c) || isAsciiDigit(c) || c == u'_';
}

// foldCase(c) == lower for a `lower` below U+0100 that folds to itself: the upper-case
// ASCII and Latin-1 letters fold 32 code points up (U+00D7 is no letter).
bool foldsTo(char16_t c, char16_t lower) {
  if (c == lower) return true;
  // Without this range check, '[' plus 32 would match '{', and U+00DF would match U+00FF.
  const bool hasUpper =
      (lower >= u'a' && lower <= u'z') || (lower >= 0xE0 && lower <= 0xFE && lower != 0xF7);
  return hasUpper && c + 32 == lower;
}

bool joiner(char16_t c) {
  return c == u'\'' || c == u'\u2019' || c == u'-';
}

bool space(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xA0 || c == 0x202F ||
         c == 0x2009 || c == 0x3000 || c == u'\f' || c == u'\v';
}

}  // namespace

std::vector<LatinToken> tokenizeLatin(std::u16string_view text) {
  std::vector<LatinToken> tokens;
  // Latin prose holds about one token per four code units, Chinese one per unit; reserving
  // for mixed text spares most copies of growth.
  tokens.reserve(text.size() / 2 + 16);
  bool spaced = false;
  std::uint16_t newlines = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (space(c)) {
      spaced = true;
      // Stops at the maximum because wrapping to 0 would make sameLine() join tokens that are far
      // apart.
      if (c == u'\n' && newlines < UINT16_MAX) ++newlines;
      ++i;
      continue;
    }
    LatinToken t;
    t.start = static_cast<std::uint32_t>(i);
    t.spaceBefore = spaced;
    t.newlinesBefore = newlines;
    if (wordChar(c)) {
      t.word = true;
      ++i;
      while (i < text.size()) {
        if (wordChar(text[i])) {
          ++i;
        } else if (joiner(text[i]) && i + 1 < text.size() && isLatinLetter(text[i + 1]) &&
                   isLatinLetter(text[i - 1])) {
          // Takes the joiner and the letter after it. Both neighbours must be letters, so "12-14"
          // gives three tokens and a trailing hyphen stands alone.
          i += 2;
        } else {
          break;
        }
      }
    } else {
      ++i;
    }
    t.end = static_cast<std::uint32_t>(i);
    tokens.push_back(t);
    spaced = false;
    newlines = 0;
  }
  return tokens;
}

bool allDigits(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t c : s)
    if (!isAsciiDigit(c)) return false;
  return true;
}

bool capitalised(std::u16string_view s) {
  return !s.empty() && isLatinUpper(s[0]);
}

bool allUpper(std::u16string_view s) {
  bool letter = false;
  for (char16_t c : s) {
    if (!isLatinLetter(c)) continue;
    if (!isLatinUpper(c)) return false;
    letter = true;
  }
  return letter;
}

bool oneOf(std::u16string_view s, std::initializer_list<std::u16string_view> options) {
  for (std::u16string_view o : options) {
    if (o.size() != s.size()) continue;
    std::size_t k = 0;
    while (k < s.size() && foldsTo(s[k], o[k])) ++k;
    if (k == s.size()) return true;
  }
  return false;
}

}  // namespace qq
