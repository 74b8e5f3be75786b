/*
 * Recognises a placeholder at a given position, even with altered case, brackets, spacing or
 * escapes, and reduces it to a normal key. One forward pass reads the opener, the body parts and
 * the closer, then checks the neighbouring characters. On failure the key may hold a partial
 * result, while the form is written only on success.
 */
#include "engine/placeholder_form.h"

namespace qq {

namespace {

// Spaces an AI puts inside brackets; at most this many on each side.
constexpr std::size_t kMaxPadding = 2;

bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool isUpper(char16_t c) {
  return c >= u'A' && c <= u'Z';
}
bool isLower(char16_t c) {
  return c >= u'a' && c <= u'z';
}
bool isAlnum(char16_t c) {
  return isDigit(c) || isUpper(c) || isLower(c);
}
bool isSpace(char16_t c) {
  return c == u' ' || c == u'\u00A0' || c == u'\u3000';
}

std::size_t skipPadding(std::u16string_view text, std::size_t p, std::size_t limit) {
  for (std::size_t n = 0; n < kMaxPadding && p < limit && isSpace(text[p]); ++n) ++p;
  return p;
}

}  // namespace

// For "[ email 01 ]" the body starts at offset 2, the parts give "EMAIL_01", and the result is key
// "EMAIL_1", prefixLength 5, end 12, not canonical.
bool readPlaceholderForm(std::u16string_view text, std::size_t at, std::size_t limit,
                         std::size_t maxLength, std::u16string& key, PlaceholderForm& form) {
  std::size_t p = at;
  if (p + 1 < limit && text[p] == u'\\' && placeholderCloser(text[p + 1]) != 0) ++p;
  const char16_t closer = p < limit ? placeholderCloser(text[p]) : 0;
  if (closer != 0) {
    p = skipPadding(text, p + 1, limit);
  } else if (p != at || p >= limit || !isUpper(text[p])) {
    return false;
  }
  const std::size_t bodyStart = p;

  // Parts of letters and digits joined by "_", "\_" or, inside brackets, one space.
  key.clear();
  bool lowerCase = false;
  std::size_t partStart = 0;
  for (;;) {
    partStart = key.size();
    while (p < limit && isAlnum(text[p])) {
      // Counts source units from the body's start, including separators and escapes but not
      // brackets or padding.
      if (p - bodyStart >= maxLength) return false;
      lowerCase = lowerCase || isLower(text[p]);
      key.push_back(isLower(text[p]) ? static_cast<char16_t>(text[p] - u'a' + u'A') : text[p]);
      ++p;
    }
    // An empty part means a leading, doubled or trailing separator, as in "EMAIL__1".
    if (key.size() == partStart) return false;
    std::size_t separator = 0;
    if (p < limit && text[p] == u'_') {
      separator = 1;
    } else if (p + 1 < limit && text[p] == u'\\' && text[p + 1] == u'_') {
      separator = 2;
    } else if (closer != 0 && p + 1 < limit && text[p] == u' ' && isAlnum(text[p + 1])) {
      // A space counts only when a letter or digit follows; otherwise it is left as padding before
      // the closer.
      separator = 1;
    }
    if (separator == 0) break;
    p += separator;
    key.push_back(u'_');
  }
  // partStart is still 0 when there was no separator, so a lone word such as "[EMAIL]" has no
  // number and is refused.
  if (partStart == 0 || !isUpper(key[0])) return false;
  for (std::size_t i = partStart; i < key.size(); ++i) {
    if (!isDigit(key[i])) return false;
  }
  // Upper case is what marks a bare word as a placeholder rather than an identifier.
  if (closer == 0 && lowerCase) return false;

  if (closer != 0) {
    p = skipPadding(text, p, limit);
    if (p + 1 < limit && text[p] == u'\\' && text[p + 1] == closer) ++p;
    if (p >= limit || text[p] != closer) return false;
    ++p;
  }
  if (at > 0 && joinsWord(text[at - 1])) return false;
  // Tested against the whole text, not limit, so a word running on past the limit still rules the
  // form out.
  if (p < text.size() && joinsWord(text[p])) return false;

  // Stops before the last digit, so "000" becomes "0" and not an empty number.
  std::size_t zeros = 0;
  while (partStart + zeros + 1 < key.size() && key[partStart + zeros] == u'0') ++zeros;
  key.erase(partStart, zeros);

  form.end = p;
  form.prefixLength = partStart - 1;
  // Comparing the source with the finished key makes changed case, dropped zeros, padding or
  // escapes non-canonical.
  form.bracketed = closer != 0;
  form.canonical = closer == u']' && text[at] == u'[' && p - at == key.size() + 2 &&
                   text.substr(at + 1, key.size()) == key;
  return true;
}

}  // namespace qq
