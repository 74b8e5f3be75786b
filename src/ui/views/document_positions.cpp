/*
 * Stores the offset of each CR LF's line feed in ascending order, so that at() can count the
 * earlier ones with a binary search.
 */
#include "ui/views/document_positions.h"

#include <algorithm>

namespace qq {

DocumentPositions::DocumentPositions(std::u16string_view text) {
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == u'\n' && text[i - 1] == u'\r') foldedBreaks_.push_back(i);
  }
}

// In "a\r\nb" the letter b has offset 3; one line feed, at offset 2, lies before it, so its
// position is 2.
int DocumentPositions::at(std::size_t offset) const {
  const auto folded = std::lower_bound(foldedBreaks_.begin(), foldedBreaks_.end(), offset);
  return static_cast<int>(offset) - static_cast<int>(folded - foldedBreaks_.begin());
}

}  // namespace qq
