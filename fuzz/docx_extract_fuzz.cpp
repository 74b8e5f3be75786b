// Feeds the DOCX extractor either a whole file or, to reach the XML walk quickly, a main part
// wrapped in a valid archive. The first byte chooses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "docx_builder.h"
#include "import/extract.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  qq::ImportFile file{u"fuzz.docx", "",
                      (data[0] & 1) ? rest : qq::testing::buildZip({{"word/document.xml", rest}})};
  const qq::Result<qq::ExtractedDocument> result = qq::extractDocxText(file);
  if (!result.ok()) {
    check(!result.message().empty());
    return 0;
  }
  // Extracted text is normalised: never empty, no CR, no blank or padded lines.
  const std::u16string& text = result.value().text;
  check(!text.empty() && text.front() != u'\n' && text.back() != u'\n');
  check(text.find(u'\r') == std::u16string::npos && text.find(u"\n\n") == std::u16string::npos);
  return 0;
}
