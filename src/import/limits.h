#pragma once

#include <cstddef>

namespace qq {

// Hostile or absurdly large files are refused before they can exhaust memory. Each bound sits
// far above what a document meant to be pasted into a chat ever needs.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{32} << 20;
inline constexpr std::size_t kMaxDocumentFileBytes = std::size_t{256} << 20;
// The uncompressed size of one DOCX part; a zip bomb stops here.
inline constexpr std::size_t kMaxDocxPartBytes = std::size_t{64} << 20;
// The XML tree costs memory per tag, so tags are bounded on their own.
inline constexpr std::size_t kMaxDocxPartTags = std::size_t{4} << 20;
inline constexpr int kMaxPdfPages = 10000;
// UTF-16 code units of an extracted PDF or DOCX text.
inline constexpr std::size_t kMaxExtractedLength = std::size_t{32} << 20;

}  // namespace qq
