/*
 * Turns the bytes of a DOCX into normalised UTF-16 text, or into a failure carrying its message.
 * The file size is checked before anything is unpacked, and the length of the text once it is
 * normalised.
 */
#include <new>

#include "engine/utf.h"
#include "import/docx_raw_text.h"
#include "import/extract.h"
#include "import/limits.h"
#include "import/messages.h"
#include "import/normalize_text.h"

namespace qq {

namespace {

using Extracted = Result<ExtractedDocument>;

Extracted extractDocx(const ImportFile& file) {
  if (file.bytes.size() > kMaxDocumentFileBytes) {
    return Extracted::failure(ErrorKind::TooLarge, std::u16string(kFileTooLargeMessage));
  }
  const Result<std::string> raw = readDocxRawText(file.bytes);
  if (!raw.ok()) return raw.error();
  std::u16string text = normalizeExtractedText(utf8ToUtf16(raw.value()));
  // Checked only after normalising: a body of empty paragraphs arrives as nothing but LFs, which
  // normalising drops.
  if (text.empty())
    return Extracted::failure(ErrorKind::NoText, std::u16string(kNoDocxTextMessage));
  if (text.size() > kMaxExtractedLength) {
    return Extracted::failure(ErrorKind::TooLarge, std::u16string(kTextTooLargeMessage));
  }
  return Extracted::success({std::move(text), DocumentKind::Docx, {}});
}

}  // namespace

Result<ExtractedDocument> extractDocxText(const ImportFile& file) {
  // Running out of memory in any step of extractDocx becomes an ordinary failure here, as callers
  // expect no exception.
  try {
    return extractDocx(file);
  } catch (const std::bad_alloc&) {
    return Extracted::failure(ErrorKind::OutOfMemory, std::u16string(kOutOfMemoryMessage));
  }
}

}  // namespace qq
