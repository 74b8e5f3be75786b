// Checks the shape of normalised text on arbitrary UTF-16 input, and that normalising twice
// changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "import/normalize_text.h"

namespace {

void check(bool holds) {
  // An abort shows up as a crash in libFuzzer, and unlike assert it still fires in builds that
  // define NDEBUG.
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string input;
  // Bytes pair up low byte first and an odd last one is dropped: 41 00 7A gives just u'A'. Lone
  // surrogates can occur.
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    input.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  const std::u16string out = qq::normalizeExtractedText(input);
  check(out.size() <= input.size());
  check(out.find(u'\r') == std::u16string::npos && out.find(u"\n\n") == std::u16string::npos);
  check(out.find(u"  ") == std::u16string::npos && out.find(u'\t') == std::u16string::npos);
  // Empty output must pass first, since front() and back() are undefined on an empty string.
  check(out.empty() ||
        (out.front() != u'\n' && out.back() != u'\n' && out.front() != u' ' && out.back() != u' '));
  check(out.find(u" \n") == std::u16string::npos && out.find(u"\n ") == std::u16string::npos);
  check(qq::normalizeExtractedText(out) == out);
  return 0;
}
