#include <new>

#include "engine/utf.h"
#include "import/docx_raw_text.h"
#include "import/extract.h"
#include "import/limits.h"
#include "import/messages.h"
#include "import/normalize_text.h"

namespace qq {

namespace {

ExtractResult extractDocx(const ImportFile& file) {
  if (file.bytes.size() > kMaxDocumentFileBytes) {
    return ExtractResult::failure(std::u16string(kFileTooLargeMessage));
  }
  const DocxRawText raw = readDocxRawText(file.bytes);
  if (!raw.ok) return ExtractResult::failure(raw.error);
  std::u16string text = normalizeExtractedText(utf8ToUtf16(raw.text));
  if (text.empty()) return ExtractResult::failure(std::u16string(kNoDocxTextMessage));
  if (text.size() > kMaxExtractedLength) {
    return ExtractResult::failure(std::u16string(kTextTooLargeMessage));
  }
  return ExtractResult::success({std::move(text), DocumentKind::Docx, {}});
}

}  // namespace

ExtractResult extractDocxText(const ImportFile& file) {
  try {
    return extractDocx(file);
  } catch (const std::bad_alloc&) {
    return ExtractResult::failure(std::u16string(kOutOfMemoryMessage));
  }
}

}  // namespace qq
