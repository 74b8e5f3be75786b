#include "engine/thorough/lexicon.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/utf.h"

namespace qq {

struct EmbeddedLexicon {
  std::string_view name;
  std::string_view text;
};
// Generated at build time from assets/lexicons/*.txt.
extern const EmbeddedLexicon kEmbeddedLexicons[];
extern const std::size_t kEmbeddedLexiconCount;

std::u16string foldCase(std::u16string_view word) {
  std::u16string out(word);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') {
      c = static_cast<char16_t>(c + 32);
    } else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
      c = static_cast<char16_t>(c + 32);
    } else if (c >= 0x100 && c <= 0x17F) {
      // Latin Extended-A pairs upper/lower case on even/odd code points, except where the
      // pairing shifts by one (U+0139..U+0148 and U+0179..U+017E) and the odd lone letters.
      const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
      if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) continue;
      if (shifted ? (c % 2 == 1) : (c % 2 == 0)) c = static_cast<char16_t>(c + 1);
    }
  }
  return out;
}

WordSet::WordSet(std::string_view fileText) {
  std::size_t at = 0;
  while (at < fileText.size()) {
    std::size_t lineEnd = fileText.find('\n', at);
    if (lineEnd == std::string_view::npos) lineEnd = fileText.size();
    std::string_view line = fileText.substr(at, lineEnd - at);
    at = lineEnd + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    std::u16string word = foldCase(utf8ToUtf16(line));
    if (word.size() > longest_) longest_ = word.size();
    words_.insert(std::move(word));
  }
}

bool WordSet::contains(std::u16string_view word) const {
  if (word.size() > longest_) return false;
  // Most look-ups are already in lower case; fold only when needed.
  for (char16_t c : word)
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x17F))
      return words_.find(std::u16string_view(foldCase(word))) != words_.end();
  return words_.find(word) != words_.end();
}

std::string_view embeddedLexiconText(std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedLexiconCount; ++i)
    if (kEmbeddedLexicons[i].name == name) return kEmbeddedLexicons[i].text;
  throw std::logic_error("unknown lexicon");
}

const WordSet& lexicon(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<WordSet>, std::less<>> built;
  const std::lock_guard<std::mutex> lock(mutex);
  auto at = built.find(name);
  if (at == built.end())
    at = built.emplace(std::string(name), std::make_unique<WordSet>(embeddedLexiconText(name)))
             .first;
  return *at->second;
}

}  // namespace qq
