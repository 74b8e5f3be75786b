/*
 * Turns word lists compiled into the binary into hash sets that answer case-insensitive membership
 * questions. Text is split into trimmed entries, folded, and inserted into a table whose slots
 * refer to ranges of one shared buffer. Look-ups fold the query by the same per-unit rule, so
 * stored and queried words stay comparable. A set does not change after construction, so only
 * finding or building it in the shared cache takes a lock.
 */
#include "engine/thorough/lexicon.h"

#include <algorithm>
#include <iterator>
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

namespace {

char16_t foldUnit(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  // 0xD7 is the multiplication sign, which has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs upper/lower case on even/odd code points, except where the
    // pairing shifts by one (U+0139..U+0148 and U+0179..U+017E) and the odd lone letters.
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // U+0100 is even and becomes U+0101; in a shifted range U+0141 is odd and becomes U+0142.
    if (shifted ? (c % 2 == 1) : (c % 2 == 0)) return static_cast<char16_t>(c + 1);
  }
  return c;
}

}  // namespace

// Folding maps one unit to one unit, so the length never changes; contains relies on this when it
// checks the length before folding.
std::u16string foldCase(std::u16string_view word) {
  std::u16string out(word);
  for (char16_t& c : out) c = foldUnit(c);
  return out;
}

namespace {

// FNV-1a over the code units.
std::uint32_t hashUnits(std::u16string_view word) {
  std::uint32_t h = 2166136261u;
  for (char16_t c : word) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

}  // namespace

std::vector<std::u16string> parseLexiconEntries(std::string_view fileText) {
  std::vector<std::u16string> entries;
  std::size_t at = 0;
  while (at < fileText.size()) {
    std::size_t lineEnd = fileText.find('\n', at);
    if (lineEnd == std::string_view::npos) lineEnd = fileText.size();
    std::string_view line = fileText.substr(at, lineEnd - at);
    // For a last line without a newline this steps past the end and stops the loop.
    at = lineEnd + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    entries.push_back(utf8ToUtf16(line));
  }
  return entries;
}

std::vector<std::u16string> lexiconEntries(std::string_view name) {
  return parseLexiconEntries(embeddedLexiconText(name));
}

WordSet::WordSet(std::string_view fileText) : WordSet(parseLexiconEntries(fileText)) {}

WordSet::WordSet(const std::vector<std::u16string>& entries) {
  std::vector<std::u16string> words;
  for (const std::u16string& entry : entries) words.push_back(foldCase(entry));
  // A power of two lets a mask replace the modulo, and twice the word count keeps free slots so
  // that probing ends: 20 words give 64 slots.
  std::size_t capacity = 16;
  while (capacity < words.size() * 2) capacity *= 2;
  slots_.resize(capacity);
  // Starts from a real length, since a minimum taken from 0 would stay 0.
  shortest_ = words.empty() ? 0 : words.front().size();
  for (const std::u16string& word : words) {
    // Drops entries that are equal after folding, using the table as filled so far.
    if (containsFolded(word)) continue;
    const std::uint32_t hash = hashUnits(word);
    std::size_t i = hash & (slots_.size() - 1);
    while (slots_[i].length != 0) i = (i + 1) & (slots_.size() - 1);
    // Stores an offset rather than a pointer because appending may reallocate the buffer.
    slots_[i] = Slot{hash, static_cast<std::uint32_t>(entries_.size()),
                     static_cast<std::uint32_t>(word.size())};
    entries_ += word;
    ++count_;
    longest_ = std::max(longest_, word.size());
    shortest_ = std::min(shortest_, word.size());
  }
}

// Expects folded input. Linear probing stops at the first free slot, which works because slots are
// never emptied again.
bool WordSet::containsFolded(std::u16string_view folded) const {
  const std::uint32_t hash = hashUnits(folded);
  for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[i];
    if (slot.length == 0) return false;
    if (slot.hash == hash && slot.length == folded.size() &&
        std::u16string_view(entries_).substr(slot.offset, slot.length) == folded)
      return true;
  }
}

bool WordSet::contains(std::u16string_view word) const {
  if (word.empty() || word.size() > longest_ || word.size() < shortest_ || count_ == 0)
    return false;
  // Most look-ups are short; fold them on the stack.
  char16_t folded[64];
  if (word.size() > std::size(folded)) return containsFolded(foldCase(word));
  for (std::size_t i = 0; i < word.size(); ++i) folded[i] = foldUnit(word[i]);
  return containsFolded(std::u16string_view(folded, word.size()));
}

std::string_view embeddedLexiconText(std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedLexiconCount; ++i)
    if (kEmbeddedLexicons[i].name == name) return kEmbeddedLexicons[i].text;
  throw std::logic_error("unknown lexicon");
}

// The lock is held while building, so two threads cannot build the same set. Sets are held by
// pointer and never erased, so returned references stay valid as the map grows.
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
