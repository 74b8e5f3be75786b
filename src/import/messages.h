#pragma once

#include <string_view>

namespace qq {

// Reasons an import fails. The workspace shows its own generic message; the command line
// prints these.
inline constexpr std::u16string_view kUnsupportedFileTypeMessage =
    u"Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX";
inline constexpr std::u16string_view kNoDocxTextMessage = u"No extractable DOCX text found";
inline constexpr std::u16string_view kNoPdfTextMessage = u"No extractable PDF text found";
inline constexpr std::u16string_view kUnreadableDocxMessage = u"Not a readable DOCX file";
inline constexpr std::u16string_view kUnreadablePdfMessage = u"Not a readable PDF file";
inline constexpr std::u16string_view kLockedPdfMessage = u"PDF is protected by a password";
inline constexpr std::u16string_view kFileTooLargeMessage = u"File is too large to import";
inline constexpr std::u16string_view kTooManyPagesMessage = u"PDF has too many pages to import";
inline constexpr std::u16string_view kTextTooLargeMessage =
    u"Document holds too much text to import";
inline constexpr std::u16string_view kOutOfMemoryMessage = u"Not enough memory to import this file";
inline constexpr std::u16string_view kPdfTimedOutMessage = u"This PDF took too long to read";
// The PDF reader crashed or wrote something other than its answer.
inline constexpr std::u16string_view kPdfReaderFailedMessage = u"This PDF could not be read";
inline constexpr std::u16string_view kPdfReaderMissingMessage =
    u"PDF reader quietquill-pdf-text not found; reinstall QuietQuill";
inline constexpr std::u16string_view kImportCancelledMessage = u"Import cancelled";

}  // namespace qq
