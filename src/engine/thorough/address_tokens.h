#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace qq {

// One token of Latin-script prose: a run of letters, digits and underscores (with inner
// apostrophes and hyphens between letters, as in "O'Brien" or "Saint-Denis"), or one other
// visible character.
// Offsets take 32 bits to keep the list small (a text would need 8 GB to pass them).
struct LatinToken {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  bool word = false;                 // letters, digits or underscores
  bool spaceBefore = false;          // white space between the previous token and this one
  std::uint16_t newlinesBefore = 0;  // line breaks in that white space, at most 65535
};

std::vector<LatinToken> tokenizeLatin(std::u16string_view text);

inline bool isLatinLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF);
}
bool isLatinUpper(char16_t c);
inline bool isAsciiDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Helpers on the text of one token.
bool allDigits(std::u16string_view s);
// Starts with an upper-case letter.
bool capitalised(std::u16string_view s);
// Every letter upper case, with at least one letter.
bool allUpper(std::u16string_view s);
// Whether foldCase(s) equals one of `options`, which are written in lower case with code
// units below U+0100. Compares unit by unit without building the folded copy: the readers
// ask this of most tokens.
bool oneOf(std::u16string_view s, std::initializer_list<std::u16string_view> options);

// The tokens of one text and the questions both Latin readers (organisations, street
// addresses) ask of token i; a token past the end answers no.
class LatinTokenReader {
 protected:
  explicit LatinTokenReader(std::u16string_view text) : text_(text), t_(tokenizeLatin(text)) {}

  std::u16string_view s(std::size_t i) const {
    return text_.substr(t_[i].start, t_[i].end - t_[i].start);
  }
  bool word(std::size_t i) const { return i < t_.size() && t_[i].word; }
  bool punct(std::size_t i, char16_t c) const {
    return i < t_.size() && !t_[i].word && text_[t_[i].start] == c;
  }
  // Token i follows token i - 1 on the same line (possibly after spaces).
  bool sameLine(std::size_t i) const { return i < t_.size() && t_[i].newlinesBefore == 0; }
  bool adjacent(std::size_t i) const { return i < t_.size() && !t_[i].spaceBefore; }

  std::u16string_view text_;
  std::vector<LatinToken> t_;
};

}  // namespace qq
