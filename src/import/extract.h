#pragma once

#include "engine/result.h"
#include "import/document.h"
#include "import/extraction_options.h"

namespace qq {

// Each call is synchronous and self-contained: callers with a user interface run it on a
// worker thread, and several calls may run at once on different threads. Nothing throws; a
// failure carries a one-line reason.

// DOCX first, then PDF (by media type or name, read as extractPdfTextBounded reads it),
// otherwise UTF-8 text returned as it is, with malformed bytes as U+FFFD and a leading
// byte-order mark dropped.
Result<ExtractedDocument> extractDocument(const ImportFile& file,
                                          const ExtractionOptions& options = {});
Result<ExtractedDocument> extractDocxText(const ImportFile& file);
// Poppler in this process, without a time limit: what the helper program runs.
Result<ExtractedDocument> extractPdfText(const ImportFile& file);
// extractPdfText in the helper program quietquill-pdf-text, with a memory limit and
// `options`' time limit and cancel token (in this process where there is no such program).
// Past the time limit: TimedOut, "This PDF took too long to read"; cancelled: Cancelled,
// "Import cancelled"; a reader that crashed: Damaged, "This PDF could not be read"; no helper
// program: Internal, naming it.
Result<ExtractedDocument> extractPdfTextBounded(const ImportFile& file,
                                                const ExtractionOptions& options);

}  // namespace qq
