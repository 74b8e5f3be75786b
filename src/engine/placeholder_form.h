#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qq {

// A placeholder as an AI reply may write it: "[EMAIL_1]", "[ email 01 ]", "\[EMAIL\_1\]",
// "【EMAIL_1】", "{EMAIL_1}", or a bare upper-case word "EMAIL_1".
struct PlaceholderForm {
  std::size_t end = 0;           // one past the form's last unit
  std::size_t prefixLength = 0;  // of the key, before "_<number>"
  bool bracketed = false;
  bool canonical = false;  // written exactly "[" + key + "]"
};

// Reads the form that starts at `at` and ends by `limit`, standing as a word of its own in
// `text`. Its key goes to `key`: the prefix in upper case, "_" between its parts, then "_" and
// the number without leading zeros ("EMAIL_1"). Forms longer than `maxLength` units are not
// read, which keeps every attempt short.
bool readPlaceholderForm(std::u16string_view text, std::size_t at, std::size_t limit,
                         std::size_t maxLength, std::u16string& key, PlaceholderForm& form);

// The bracket that closes `opener`, or 0 when it opens none.
inline char16_t placeholderCloser(char16_t opener) {
  switch (opener) {
    case u'[':
      return u']';
    case u'{':
      return u'}';
    case u'(':
      return u')';
    case u'<':
      return u'>';
    case u'\u3010':  // 【
      return u'\u3011';
    case u'\uFF3B':  // ［
      return u'\uFF3D';
    default:
      return 0;
  }
}

// Only ASCII joins words: Chinese text puts placeholders right beside its characters.
inline bool joinsWord(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         c == u'_';
}

// Whether a form may begin with `unit`: an opening bracket, the backslash escaping one, or an
// upper-case letter (a bare form).
inline bool opensPlaceholderForm(char16_t unit) {
  return (unit >= u'A' && unit <= u'Z') || unit == u'\\' || placeholderCloser(unit) != 0;
}

// Whether a form can start at `at`, whose unit opens one: the cheap test before
// readPlaceholderForm.
inline bool mayStartPlaceholderForm(std::u16string_view text, std::size_t at) {
  const char16_t c = text[at];
  if (c < u'A' || c > u'Z') return true;
  // A bare form is all upper case, so "Here" is passed over at once.
  const bool lowerNext = at + 1 < text.size() && text[at + 1] >= u'a' && text[at + 1] <= u'z';
  return !lowerNext && (at == 0 || !joinsWord(text[at - 1]));
}

}  // namespace qq
