#pragma once

#include <string>
#include <vector>

namespace qq {

// A file as a picker, a drop or the command line delivers it.
struct ImportFile {
  std::u16string name;
  std::string mediaType;  // may be empty
  std::string bytes;
};

enum class DocumentKind { Text, Pdf, Docx };

struct ExtractedDocument {
  std::u16string text;
  DocumentKind kind = DocumentKind::Text;
  std::vector<std::u16string> warnings;  // only the DOCX reader fills these

  bool operator==(const ExtractedDocument&) const = default;
};

std::u16string_view documentKindName(DocumentKind kind);

}  // namespace qq
