#pragma once

#include "import/document.h"

namespace qq {

// Each call is synchronous and self-contained: callers with a user interface run it on a
// worker thread, and several calls may run at once on different threads. Nothing throws; a
// failure carries a one-line reason.

// DOCX first, then PDF (by media type or name), otherwise UTF-8 text returned as it is, with
// malformed bytes as U+FFFD and a leading byte-order mark dropped.
ExtractResult extractDocument(const ImportFile& file);
ExtractResult extractDocxText(const ImportFile& file);
ExtractResult extractPdfText(const ImportFile& file);

}  // namespace qq
