#include <new>

#include "engine/utf.h"
#include "import/extract.h"
#include "import/file_types.h"
#include "import/limits.h"
#include "import/messages.h"

namespace qq {

ExtractResult extractDocument(const ImportFile& file) {
  if (isDocxFile(file)) return extractDocxText(file);
  if (isPdfFile(file)) return extractPdfText(file);
  if (file.bytes.size() > kMaxTextFileBytes) {
    return ExtractResult::failure(std::u16string(kFileTooLargeMessage));
  }
  try {
    return ExtractResult::success(
        {utf8ToUtf16(file.bytes, /*dropBom=*/true), DocumentKind::Text, {}});
  } catch (const std::bad_alloc&) {
    return ExtractResult::failure(std::u16string(kOutOfMemoryMessage));
  }
}

}  // namespace qq
