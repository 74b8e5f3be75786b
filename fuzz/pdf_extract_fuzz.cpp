// Feeds the PDF reader the helper program runs (poppler in this process) any bytes. Inputs are
// kept small so that a run covers many documents rather than a few slow ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "import/extract.h"
#include "import/pdf_outcome_frame.h"

namespace {

constexpr std::size_t kMaxInputBytes = 64 * 1024;

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInputBytes) return 0;
  const qq::ImportFile file{u"fuzz.pdf", "application/pdf",
                            std::string(reinterpret_cast<const char*>(data), size)};
  const qq::Result<qq::ExtractedDocument> result = qq::extractPdfText(file);
  // The helper program's answer carries every outcome across unchanged.
  const auto carried = qq::decodePdfOutcome(qq::encodePdfOutcome(result));
  check(carried.has_value() && carried->ok() == result.ok());
  if (!result.ok()) {
    check(carried->error() == result.error());
    check(!result.message().empty());
    return 0;
  }
  // Extracted text is normalised: never empty, no CR, no line break at either end.
  const std::u16string& text = result.value().text;
  check(result.value().kind == qq::DocumentKind::Pdf);
  check(!text.empty() && text.front() != u'\n' && text.back() != u'\n');
  check(text.find(u'\r') == std::u16string::npos);
  check(carried->value() == result.value());
  return 0;
}
