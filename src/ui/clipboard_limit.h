#pragma once

#include <string_view>

namespace qq {

// True when the clipboard text would make a text file larger than the window imports: such a
// text is refused before any scan, so a huge clipboard cannot hold the window for minutes.
bool clipboardTextTooLarge(std::u16string_view text);

}  // namespace qq
