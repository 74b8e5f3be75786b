#include "engine/thorough/chinese_text.h"

#include <algorithm>
#include <string>

#include "engine/utf.h"

namespace qq::zh {

Words::Words(std::string_view lexiconName)
    : set_(lexicon(lexiconName)), starts_(0x10000, false), ends_(0x10000, false) {
  // Read the entries as WordSet does: one a line, trimmed, '#' lines skipped.
  const std::string_view file = embeddedLexiconText(lexiconName);
  std::size_t at = 0;
  while (at < file.size()) {
    std::size_t lineEnd = file.find('\n', at);
    if (lineEnd == std::string_view::npos) lineEnd = file.size();
    std::string_view line = file.substr(at, lineEnd - at);
    at = lineEnd + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::u16string entry = utf8ToUtf16(line);
    if (entry.empty()) continue;
    starts_[entry.front()] = true;
    ends_[entry.back()] = true;
  }
}

std::size_t wordAt(std::u16string_view text, std::size_t at, const Words& words) {
  if (at >= text.size() || !words.mayStartWith(text[at])) return 0;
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
