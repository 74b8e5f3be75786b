// Feeds the DOCX extractor either a whole file or, to reach the XML walk quickly, a main part
// wrapped in a valid archive. The first byte chooses.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "import/extract.h"

namespace {

std::string wrapAsDocx(const std::string& documentXml) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  zip_source_t* data = zip_source_buffer(archive, documentXml.data(), documentXml.size(), 0);
  const zip_int64_t index = zip_file_add(archive, "word/document.xml", data, 0);
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  zip_close(archive);
  std::string bytes;
  zip_source_open(buffer);
  char chunk[4096];
  zip_int64_t n;
  while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) {
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  qq::ImportFile file{u"fuzz.docx", "", (data[0] & 1) ? rest : wrapAsDocx(rest)};
  const qq::ExtractResult result = qq::extractDocxText(file);
  if (!result.ok()) {
    check(!result.error.empty());
    return 0;
  }
  // Extracted text is normalised: never empty, no CR, no blank or padded lines.
  const std::u16string& text = result.document->text;
  check(!text.empty() && text.front() != u'\n' && text.back() != u'\n');
  check(text.find(u'\r') == std::u16string::npos && text.find(u"\n\n") == std::u16string::npos);
  return 0;
}
