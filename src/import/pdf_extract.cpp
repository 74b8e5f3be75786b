/*
 * Turns a PDF held in memory into one normalized UTF-16 text, or an error that says why there is
 * none. extractPdfText wraps extractPdf, which checks the size, opens the document with Poppler,
 * joins the pages' texts and stops at the first limit passed. Running out of memory surfaces as an
 * exception, which the outer function turns into an ordinary error.
 */
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <memory>
#include <mutex>
#include <new>

#include "import/extract.h"
#include "import/limits.h"
#include "import/messages.h"
#include "import/normalize_text.h"

namespace qq {

namespace {

// Poppler reports damaged input on stderr unless told otherwise; a failure is already
// reported to the caller, so its diagnostics are dropped.
void ignorePopplerMessage(const std::string&, void*) {}

void silencePoppler() {
  // Poppler's error function is process-wide, so it is set once, even when several threads extract
  // at the same time.
  static std::once_flag once;
  std::call_once(once, [] { poppler::set_debug_error_function(ignorePopplerMessage, nullptr); });
}

std::u16string pageText(const poppler::page& page) {
  std::u16string joined;
  bool first = true;
  for (const poppler::text_box& box : page.text_list()) {
    if (!first) joined.push_back(u' ');
    first = false;
    for (const auto unit : box.text()) joined.push_back(static_cast<char16_t>(unit));
  }
  return normalizeExtractedText(joined);
}

using Extracted = Result<ExtractedDocument>;

Error failure(ErrorKind kind, std::u16string_view message) {
  return Error{kind, std::u16string(message)};
}

Extracted extractPdf(const ImportFile& file) {
  if (file.bytes.size() > kMaxDocumentFileBytes)
    return failure(ErrorKind::TooLarge, kFileTooLargeMessage);
  silencePoppler();
  // The document borrows the bytes; releasing it closes the document on every path.
  const std::unique_ptr<poppler::document> doc(poppler::document::load_from_raw_data(
      file.bytes.data(), static_cast<int>(file.bytes.size())));
  if (!doc) return failure(ErrorKind::Damaged, kUnreadablePdfMessage);
  // A locked document still loads, so it is told apart from a damaged one here, before its pages
  // are asked for.
  if (doc->is_locked()) return failure(ErrorKind::Locked, kLockedPdfMessage);
  const int pageCount = doc->pages();
  if (pageCount > kMaxPdfPages) return failure(ErrorKind::TooLarge, kTooManyPagesMessage);

  std::u16string text;
  for (int index = 0; index < pageCount; ++index) {
    const std::unique_ptr<poppler::page> page(doc->create_page(index));
    if (!page) continue;
    const std::u16string pageResult = pageText(*page);
    if (pageResult.empty()) continue;
    // Pages without text were skipped above, so a blank page between two others leaves one
    // paragraph break, not two.
    if (!text.empty()) text += u"\n\n";
    text += pageResult;
    // Tested after each page, so a long document stops at the page that passes the limit rather
    // than after the last one.
    if (text.size() > kMaxExtractedLength)
      return failure(ErrorKind::TooLarge, kTextTooLargeMessage);
  }
  if (text.empty()) return failure(ErrorKind::NoText, kNoPdfTextMessage);
  return Extracted::success({std::move(text), DocumentKind::Pdf, {}});
}

}  // namespace

Result<ExtractedDocument> extractPdfText(const ImportFile& file) {
  try {
    return extractPdf(file);
  } catch (const std::bad_alloc&) {
    return failure(ErrorKind::OutOfMemory, kOutOfMemoryMessage);
  }
}

}  // namespace qq
