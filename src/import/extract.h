#pragma once

#include "engine/result.h"
#include "import/document.h"

namespace qq {

// Each call is synchronous and self-contained: callers with a user interface run it on a
// worker thread, and several calls may run at once on different threads. Nothing throws; a
// failure carries a one-line reason.

// DOCX first, then PDF (by media type or name), otherwise UTF-8 text returned as it is, with
// malformed bytes as U+FFFD and a leading byte-order mark dropped.
Result<ExtractedDocument> extractDocument(const ImportFile& file);
Result<ExtractedDocument> extractDocxText(const ImportFile& file);
Result<ExtractedDocument> extractPdfText(const ImportFile& file);

}  // namespace qq
