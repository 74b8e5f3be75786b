#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace qq {

// Maps UTF-16 offsets of a text to positions in a Qt text document holding it: the document
// folds each CR LF into one block break, so every position after one is one less.
class DocumentPositions {
 public:
  DocumentPositions() = default;
  explicit DocumentPositions(std::u16string_view text);
  int at(std::size_t offset) const;

 private:
  std::vector<std::size_t> foldedBreaks_;  // offsets of the LF of each CR LF
};

}  // namespace qq
