#include "ui/clipboard_limit.h"

#include <cstddef>

#include "import/limits.h"

namespace qq {

bool clipboardTextTooLarge(std::u16string_view text) {
  // Each code unit is at most three UTF-8 bytes, so most texts are decided without counting.
  if (text.size() <= kMaxTextFileBytes / 3) return false;
  if (text.size() > kMaxTextFileBytes) return true;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() &&
                      text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
    // A lone surrogate is written as U+FFFD, three bytes.
    bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : pair ? 4 : 3;
    if (pair) ++i;
    if (bytes > kMaxTextFileBytes) return true;
  }
  return false;
}

}  // namespace qq
