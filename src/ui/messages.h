#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qq {

// The language switch announces itself in the new language, as written.
inline constexpr std::u16string_view kSwitchedToEnglish = u"Switched to English";
inline constexpr std::u16string_view kSwitchedToChinese = u"已切换到中文";

inline constexpr std::u16string_view kUnsupportedFileMessage =
    u"Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX";
inline constexpr std::u16string_view kExtractFailedMessage =
    u"Could not extract text from this file";

// The store refused a write; what the window shows keeps its value for this session.
inline constexpr std::u16string_view kSettingsNotSavedMessage = u"Settings could not be saved";
inline constexpr std::u16string_view kRulesNotSavedMessage = u"Rules could not be saved";
inline constexpr std::u16string_view kSavedMappingNotClearedMessage =
    u"Saved mapping could not be cleared";

// Messages carrying a file name or a count, in the installed interface language.
std::u16string fileLoadedMessage(std::u16string_view name);
std::u16string textExtractedMessage(std::u16string_view name);
std::u16string batchLoadedMessage(std::size_t loaded, std::size_t failed);
std::u16string batchProcessedMessage(std::size_t processed);
std::u16string rulesImportedMessage(std::size_t imported);
std::u16string highRiskBadgeText(std::size_t highRisk);
std::u16string exportFailedMessage();

// The placeholder of the rule name field.
std::u16string ruleNamePlaceholder();

}  // namespace qq
