/*
 * Picks the reader for a file, with plain text as the fallback, so an unknown type is decoded
 * rather than refused.
 */
#include <new>

#include "engine/utf.h"
#include "import/extract.h"
#include "import/file_types.h"
#include "import/limits.h"
#include "import/messages.h"

namespace qq {

Result<ExtractedDocument> extractDocument(const ImportFile& file,
                                          const ExtractionOptions& options) {
  using Extracted = Result<ExtractedDocument>;
  // The order settles a conflict: a.pdf sent with the DOCX media type is read as DOCX.
  if (isDocxFile(file)) return extractDocxText(file);
  if (isPdfFile(file)) return extractPdfTextBounded(file, options);
  // This bound is for text alone; a DOCX is measured against its own larger one in
  // extractDocxText.
  if (file.bytes.size() > kMaxTextFileBytes) {
    return Extracted::failure(ErrorKind::TooLarge, std::u16string(kFileTooLargeMessage));
  }
  try {
    return Extracted::success({utf8ToUtf16(file.bytes, /*dropBom=*/true), DocumentKind::Text, {}});
  } catch (const std::bad_alloc&) {
    return Extracted::failure(ErrorKind::OutOfMemory, std::u16string(kOutOfMemoryMessage));
  }
}

}  // namespace qq
