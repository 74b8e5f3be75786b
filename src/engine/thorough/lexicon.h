#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qq {

// Lower case for the letters of Latin-script names: ASCII, Latin-1 and Latin Extended-A.
// Other code units (CJK included) are unchanged.
std::u16string foldCase(std::u16string_view word);

// The words of one lexicon file: one entry per line (an entry may hold spaces), lines that
// start with '#' and blank lines skipped. Entries and look-ups are compared after foldCase.
class WordSet {
 public:
  explicit WordSet(std::string_view fileText);
  bool contains(std::u16string_view word) const;
  std::size_t size() const { return words_.size(); }
  // Length in code units of the longest entry, for look-ups that try several lengths.
  std::size_t longest() const { return longest_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const {
      return std::hash<std::u16string_view>{}(s);
    }
  };
  std::unordered_set<std::u16string, Hash, std::equal_to<>> words_;
  std::size_t longest_ = 0;
};

// The text of assets/lexicons/<name>.txt, compiled into the binary; throws for an unknown
// name (a programming error).
std::string_view embeddedLexiconText(std::string_view name);
// The lexicon's words, built on first use and then shared (safe from any thread).
const WordSet& lexicon(std::string_view name);

}  // namespace qq
