#pragma once

#include <span>
#include <string_view>

#include <QString>

namespace qq {

// A core string as Qt's, both UTF-16.
inline QString qs(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The translation context of the texts the core produces (detector labels, readiness texts,
// the workspace's toasts, scan mode labels). Each of them is listed for lupdate in
// shared_text_list.cpp.
inline constexpr char kSharedTextContext[] = "SharedText";

// The English text in the installed interface language. The two readiness details that
// carry a count ("3 active mappings.", "1 high-risk detection is disabled.") are read as
// counted texts, so each language words the count itself.
QString sharedText(std::u16string_view english);

// Every text of the shared context, as lupdate sees it.
std::span<const char* const> sharedTextList();

}  // namespace qq
