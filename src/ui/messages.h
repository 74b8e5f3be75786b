#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/workspace_state.h"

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

// Messages carrying a file name or a count, composed in the given language. English counts
// are not inflected ("1 files loaded").
std::u16string fileLoadedMessage(Language language, std::u16string_view name);
std::u16string textExtractedMessage(Language language, std::u16string_view name);
std::u16string batchLoadedMessage(Language language, std::size_t loaded, std::size_t failed);
std::u16string batchProcessedMessage(Language language, std::size_t processed);
std::u16string rulesImportedMessage(Language language, std::size_t imported);
std::u16string ruleMatchCountText(Language language, std::size_t matches);
std::u16string highRiskBadgeText(Language language, std::size_t highRisk);

// An export whose file could not be written; not one of the table's keys.
std::u16string_view exportFailedMessage(Language language);

// Placeholders of the source editor, the Cleaned Prompt editor and the rule name field.
std::u16string_view sourcePlaceholder(Language language);
std::u16string_view cleanedPromptPlaceholder(Language language);
std::u16string_view ruleNamePlaceholder(Language language);

}  // namespace qq
