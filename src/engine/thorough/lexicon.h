#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qq {

// Lower case for the letters of Latin-script names: ASCII, Latin-1 and Latin Extended-A.
// Other code units (CJK included) are unchanged.
std::u16string foldCase(std::u16string_view word);

// The words of one lexicon file: one entry per line (an entry may hold spaces), lines that
// start with '#' and blank lines skipped. Entries and look-ups are compared after foldCase.
class WordSet {
 public:
  explicit WordSet(std::string_view fileText);
  explicit WordSet(const std::vector<std::u16string>& entries);
  bool contains(std::u16string_view word) const;
  std::size_t size() const { return count_; }
  // Length in code units of the longest entry, for look-ups that try several lengths.
  std::size_t longest() const { return longest_; }

 private:
  // Open addressing over one buffer of all entries: look-ups run in every detector's inner
  // loop, so they touch two cache lines at most and never allocate.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;  // 0: empty
  };
  bool containsFolded(std::u16string_view folded) const;
  std::u16string entries_;
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::size_t shortest_ = 0;
  std::size_t longest_ = 0;
};

// The text of assets/lexicons/<name>.txt, compiled into the binary; throws for an unknown
// name (a programming error).
std::string_view embeddedLexiconText(std::string_view name);
// The lexicon's words, built on first use and then shared (safe from any thread).
const WordSet& lexicon(std::string_view name);
// The entries of a lexicon file as written (trimmed, comments and blank lines skipped), for
// detectors that derive their own tables from a lexicon.
std::vector<std::u16string> parseLexiconEntries(std::string_view fileText);
std::vector<std::u16string> lexiconEntries(std::string_view name);

}  // namespace qq
