#include "engine/text_index.h"

namespace qq {

namespace {

char16_t asciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

char squeeze(char16_t c) {
  return static_cast<char>(c < 0x80 ? c : 0x80 | (c & 0x7F));
}

}  // namespace

TextIndex::TextIndex(std::u16string_view text) : text_(text), loweredBytes_(text.size(), '\0') {
  constexpr std::size_t kLongAlnumRun = 13;
  std::size_t digitStart = 0, alnumStart = 0;
  bool inDigits = false, inAlnum = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char16_t c = i < text.size() ? text[i] : u' ';
    const char16_t lower = asciiLower(c);
    if (i < text.size()) loweredBytes_[i] = squeeze(lower);
    const bool digit = c >= u'0' && c <= u'9';
    const bool alnum = digit || (lower >= u'a' && lower <= u'z');
    if (digit && !inDigits) digitStart = i;
    if (!digit && inDigits) digitRuns_.push_back(Run{digitStart, i});
    if (alnum && !inAlnum) alnumStart = i;
    if (!alnum && inAlnum && i - alnumStart >= kLongAlnumRun)
      longAlnumRuns_.push_back(Run{alnumStart, i});
    inDigits = digit;
    inAlnum = alnum;
  }
}

std::vector<std::size_t> TextIndex::occurrences(std::u16string_view literal,
                                                bool ignoreCase) const {
  std::vector<std::size_t> found;
  if (literal.empty() || literal.size() > text_.size()) return found;
  std::string needle;
  for (char16_t c : literal) needle.push_back(squeeze(asciiLower(c)));
  const std::string_view haystack = loweredBytes_;
  for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
       at = haystack.find(needle, at + 1)) {
    bool same = true;
    for (std::size_t k = 0; k < literal.size() && same; ++k) {
      const char16_t unit = text_[at + k];
      same = ignoreCase ? asciiLower(unit) == asciiLower(literal[k]) : unit == literal[k];
    }
    if (same) found.push_back(at);
  }
  return found;
}

}  // namespace qq
