#pragma once

#include <string>
#include <string_view>

namespace qq {

// UTF-8 to UTF-16. Malformed bytes become U+FFFD (one per maximal ill-formed subpart, as
// browsers decode); a leading byte-order mark is dropped when `dropBom` is set.
std::u16string utf8ToUtf16(std::string_view bytes, bool dropBom = false);

// UTF-8 arriving in pieces, decoded exactly as utf8ToUtf16 decodes the whole: a sequence cut
// at the end of a piece waits for the next one, and so does a byte-order mark.
class Utf8StreamDecoder {
 public:
  explicit Utf8StreamDecoder(bool dropBom);
  // Appends the units of what can be decoded so far to `out`.
  void feed(std::string_view bytes, std::u16string& out);
  // Appends the rest: a cut sequence at the very end is malformed.
  void finish(std::u16string& out);

 private:
  std::string held_;
  bool bomUndecided_;
};

// UTF-16 to UTF-8. Lone surrogates become U+FFFD so the output is always valid UTF-8.
std::string utf16ToUtf8(std::u16string_view text);
// The same, appended to `out`.
void appendUtf8(std::string& out, std::u16string_view text);
// The same with a JSON string's escapes, as the JSON library writes them: quotes, backslashes
// and control characters escaped, everything else as UTF-8. No quotes around it.
void appendJsonEscaped(std::string& out, std::u16string_view text);

}  // namespace qq
