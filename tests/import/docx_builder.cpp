/*
 * Builds zip archives and minimal Word packages in memory, so tests can state a document's XML
 * inline. buildZip writes the entries through libzip into a memory buffer and reads the finished
 * archive back as a string. wordDocument makes the XML of a main part, and buildDocx packs such
 * XML together with the two fixed parts below. A failed libzip step that is checked throws.
 */
#include "docx_builder.h"

#include <zip.h>

#include <stdexcept>

namespace qq::testing {

namespace {

// The Override names the main part by its absolute path, which must stay in step with the entry
// name used in buildDocx.
constexpr std::string_view kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";

// The target is relative to the package root and must name the same entry as the Override above.
constexpr std::string_view kPackageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

}  // namespace

std::string buildZip(const ZipEntries& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  check(buffer != nullptr, "zip buffer");
  // The archive takes over one reference to the buffer and drops it in zip_close. This extra
  // reference keeps the buffer alive so that it can be read afterwards.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  check(archive != nullptr, "zip open");
  for (const auto& [name, content] : entries) {
    // The final 0 tells libzip not to free the memory. It reads the content only in zip_close, so
    // the entries must live until then, which the caller's reference ensures.
    zip_source_t* data = zip_source_buffer(archive, content.data(), content.size(), 0);
    // A failed source becomes index -1, so both kinds of failure end in the one check below.
    const zip_int64_t index =
        data == nullptr ? -1 : zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    // The fastest level keeps the large fixtures quick to build.
    check(index >= 0 && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                 ZIP_CM_DEFLATE, 1) == 0,
          "zip add");
  }
  // Compression and writing happen here; before this call the buffer holds no archive.
  check(zip_close(archive) == 0, "zip close");

  check(zip_source_open(buffer) == 0, "zip reopen");
  std::string bytes;
  char chunk[4096];
  zip_int64_t n;
  while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) {
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  zip_source_close(buffer);
  // Gives back the reference taken by zip_source_keep.
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

// The body goes in unescaped and must use the same prefix for its elements. The mc and r prefixes
// are bound as well, so bodies can use alternate content and hyperlinks.
std::string wordDocument(std::string_view body, std::string_view prefix) {
  const std::string p(prefix);
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         "\n<" +
         p + R"(:document xmlns:)" + p +
         R"(="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
         R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
         R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         "\n  <" +
         p + ":body>" + std::string(body) + "</" + p + ":body>\n</" + p + ":document>";
}

// The XML is packed as given, without a check, so tests can pass malformed or foreign markup.
std::string buildDocx(const std::string& documentXml) {
  return buildZip({{"[Content_Types].xml", std::string(kContentTypes)},
                   {"_rels/.rels", std::string(kPackageRels)},
                   {"word/document.xml", documentXml}});
}

}  // namespace qq::testing
