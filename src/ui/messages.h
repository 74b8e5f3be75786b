#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/result.h"

namespace qq {

// The language switch announces itself in the new language, as written.
inline constexpr std::u16string_view kSwitchedToEnglish = u"Switched to English";
inline constexpr std::u16string_view kSwitchedToChinese = u"已切换到中文";

inline constexpr std::u16string_view kUnsupportedFileMessage =
    u"Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX";
inline constexpr std::u16string_view kExtractFailedMessage =
    u"Could not extract text from this file";
// An import that failed: a PDF past its time limit and a cancelled import say so, anything
// else gets kExtractFailedMessage.
std::u16string_view importFailedMessage(const Error& error);

// The store refused a write; what the window shows keeps its value for this session.
inline constexpr std::u16string_view kSettingsNotSavedMessage = u"Settings could not be saved";
inline constexpr std::u16string_view kRulesNotSavedMessage = u"Rules could not be saved";
inline constexpr std::u16string_view kSavedMappingNotClearedMessage =
    u"Saved mapping could not be cleared";

// Clean & Copy found the scan out of date, so nothing reached the clipboard.
inline constexpr std::u16string_view kCleanRefusedNotice =
    u"Nothing was copied: review the fresh scan, then press Clean & Copy again";
// At start-up, when a stored value could not be read and the defaults replaced it.
inline constexpr std::u16string_view kUnreadableSettingsKeptMessage =
    u"Some saved settings could not be read and were reset; a copy was kept";
// At start-up, when an encrypted mapping from an earlier run is stored.
inline constexpr std::u16string_view kSavedMappingWaitingMessage =
    u"A saved mapping is waiting: unlock it in Privacy";

// Questions before deleting what the user may still want.
inline constexpr std::u16string_view kClearSessionQuestion = u"Clear this session?";
inline constexpr std::u16string_view kClearSessionDetail =
    u"The text, the cleaned prompt, the reply and the mapping go, and the saved encrypted "
    u"mapping on this device is deleted too.";
inline constexpr std::u16string_view kClearLocalDataQuestion = u"Clear all local data?";
inline constexpr std::u16string_view kClearLocalDataDetail =
    u"This deletes your custom rules, your settings and the saved encrypted mapping on this "
    u"device, and empties the workspace.";
inline constexpr std::u16string_view kDeleteConversationQuestion = u"Delete this conversation?";
inline constexpr std::u16string_view kDeleteConversationDetail =
    u"Its mapping goes with it, so replies from that chat can no longer be restored.";
inline constexpr std::u16string_view kReplaceEditedSourceQuestion = u"Replace the edited source?";
inline constexpr std::u16string_view kReplaceEditedSourceDetail =
    u"Loading this file replaces the text you edited in the source pane.";

// Messages carrying a file name or a count, in the installed interface language.
std::u16string fileLoadedMessage(std::u16string_view name);
std::u16string textExtractedMessage(std::u16string_view name);
std::u16string batchLoadedMessage(std::size_t loaded, std::size_t failed);
std::u16string batchProcessedMessage(std::size_t processed);
std::u16string rulesImportedMessage(std::size_t imported);
std::u16string highRiskBadgeText(std::size_t highRisk);
std::u16string exportFailedMessage();
// An export written to this path.
std::u16string exportReadyMessage(std::u16string_view path);
// When this run last saved the encrypted mapping ("14:05").
std::u16string savedAtText(std::u16string_view clockTime);

// The placeholder of the rule name field.
std::u16string ruleNamePlaceholder();

}  // namespace qq
