#include "engine/text_index.h"

#include <array>

namespace qq {

namespace {

char16_t asciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

char squeeze(char16_t c) {
  return static_cast<char>(c < 0x80 ? c : 0x80 | (c & 0x7F));
}

// Fresh pages are costly to fault in, and every scan needs buffers of the text's size, so
// each thread keeps the last index's buffers for the next one, up to a size worth keeping:
// a one-off large text (a command-line run) should not hold its buffers to the end.
struct Buffers {
  std::string bytes;
  std::vector<Run> digitRuns;
  std::vector<Run> longAlnumRuns;
};
thread_local Buffers spareBuffers;
constexpr std::size_t kLargestSpareBytes = std::size_t{1} << 22;

}  // namespace

TextIndex::~TextIndex() {
  if (loweredBytes_.capacity() > kLargestSpareBytes) return;
  spareBuffers.bytes.swap(loweredBytes_);
  spareBuffers.digitRuns.swap(digitRuns_);
  spareBuffers.longAlnumRuns.swap(longAlnumRuns_);
}

TextIndex::TextIndex(std::u16string_view text) : text_(text) {
  loweredBytes_.swap(spareBuffers.bytes);
  digitRuns_.swap(spareBuffers.digitRuns);
  longAlnumRuns_.swap(spareBuffers.longAlnumRuns);
  loweredBytes_.resize(text.size());
  digitRuns_.clear();
  longAlnumRuns_.clear();
  // Two simple passes; the first is branch-free so the compiler can vectorise it.
  char* bytes = loweredBytes_.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const auto upper = static_cast<unsigned>(static_cast<unsigned>(c - u'A') < 26u) << 5;
    bytes[i] = static_cast<char>(c < 0x80 ? (c | upper) : (0x80 | (c & 0x7F)));
  }
  // Run ends are found with a table instead of nested tests: far fewer mispredicted branches
  // on text that alternates between words and separators.
  constexpr std::size_t kLongAlnumRun = 13;
  constexpr unsigned kAlnum = 1, kDigit = 2;
  static const std::array<unsigned char, 256> kClass = [] {
    std::array<unsigned char, 256> table{};
    for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = kAlnum | kDigit;
    for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = kAlnum;
    return table;
  }();
  const std::size_t n = loweredBytes_.size();
  std::size_t digitStart = 0, alnumStart = 0;
  bool inDigits = false, inAlnum = false;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned kind = kClass[static_cast<unsigned char>(bytes[i])];
    const bool digit = kind & kDigit, alnum = kind & kAlnum;
    if (digit != inDigits) {
      if (digit)
        digitStart = i;
      else
        digitRuns_.push_back(Run{digitStart, i});
      inDigits = digit;
    }
    if (alnum != inAlnum) {
      if (alnum)
        alnumStart = i;
      else if (i - alnumStart >= kLongAlnumRun)
        longAlnumRuns_.push_back(Run{alnumStart, i});
      inAlnum = alnum;
    }
  }
  if (inDigits) digitRuns_.push_back(Run{digitStart, n});
  if (inAlnum && n - alnumStart >= kLongAlnumRun) longAlnumRuns_.push_back(Run{alnumStart, n});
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
