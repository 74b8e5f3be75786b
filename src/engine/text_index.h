#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qq {

// A maximal run [start, end) of code units.
struct Run {
  std::size_t start;
  std::size_t end;
  std::size_t length() const { return end - start; }
};

// Facts about one text that several detectors need, computed once per scan and then only
// read, so detectors on different threads can share it.
class TextIndex {
 public:
  explicit TextIndex(std::u16string_view text);
  ~TextIndex();
  TextIndex(const TextIndex&) = delete;
  TextIndex& operator=(const TextIndex&) = delete;

  std::u16string_view text() const { return text_; }
  // Offsets of every occurrence of `literal`; with `ignoreCase` ASCII letters match in either
  // case (ECMAScript never folds a non-ASCII unit onto an ASCII one, so this is exact).
  std::vector<std::size_t> occurrences(std::u16string_view literal, bool ignoreCase) const;
  // Maximal runs of ASCII digits.
  const std::vector<Run>& digitRuns() const { return digitRuns_; }
  // Maximal runs of ASCII letters and digits that are 13 or more units long.
  const std::vector<Run>& longAlnumRuns() const { return longAlnumRuns_; }
  // Start of the run of units satisfying `inClass` that ends just before `position`.
  template <class InClass>
  std::size_t runStartBefore(std::size_t position, InClass inClass) const {
    while (position > 0 && inClass(text_[position - 1])) --position;
    return position;
  }

 private:
  std::u16string_view text_;
  // One byte per code unit, so that literals are found with a fast byte search: ASCII
  // lower-cased, other units squeezed into 0x80-0xFF. Every byte hit is checked against the
  // real text.
  std::string loweredBytes_;
  std::vector<Run> digitRuns_;
  std::vector<Run> longAlnumRuns_;
};

}  // namespace qq
