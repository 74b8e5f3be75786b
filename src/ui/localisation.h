#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ui/workspace_state.h"  // enum class Language { En, Zh };

namespace qq {

struct TranslationEntry {
  std::u16string_view english;
  std::u16string_view chinese;
};

// English key -> Chinese text: the one table a translator edits.
std::span<const TranslationEntry> chineseTable();
// The same for the texts of options added after it (thorough detection); no key repeats one
// of chineseTable().
std::span<const TranslationEntry> chineseOptionsTable();

// The tooltip of the thorough-detection switches.
inline constexpr std::u16string_view kThoroughDetectionTip =
    u"Also finds names, addresses, organisations, phone numbers in every format, grouped card "
    u"and ID numbers and loose secrets in ordinary prose, and every other occurrence of what it "
    u"found. Long texts take longer to scan.";

// The text to show for an English text in the language: English as is; the two counted
// readiness details by pattern; else the table's entry; else the English text itself.
std::u16string translate(Language language, std::u16string_view english);

}  // namespace qq
