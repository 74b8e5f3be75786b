/*
 * Classifies a file by its declared media type or the end of its name, without looking at its
 * bytes. Either one is enough for a match, and ASCII case is ignored in both.
 */
#include "import/file_types.h"

#include <array>
#include <string>

namespace qq {

namespace {

char16_t asciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Media types compare after lower-casing. Only ASCII letters can lower-case into the ASCII
// names we compare against, so ASCII folding gives the same answers as full folding.
std::string lowerMediaType(std::string_view type) {
  std::string out(type);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return out;
}

// `suffix` must already be lower-case, since only the name is folded: "A.PDF" ends with ".pdf",
// but no name would match ".PDF".
bool nameEndsWith(std::u16string_view name, std::u16string_view suffix) {
  // A name shorter than the suffix must leave here, or the subtraction below would wrap around and
  // substr would throw.
  if (name.size() < suffix.size()) return false;
  const std::u16string_view tail = name.substr(name.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (asciiLower(tail[i]) != suffix[i]) return false;
  }
  return true;
}

bool hasTextExtension(std::u16string_view name) {
  static constexpr std::array<std::u16string_view, 7> kExtensions = {
      u".txt", u".md", u".json", u".yaml", u".yml", u".log", u".env"};
  for (std::u16string_view ext : kExtensions) {
    if (nameEndsWith(name, ext)) return true;
  }
  return false;
}

}  // namespace

bool isPdfFile(const ImportFile& file) {
  return lowerMediaType(file.mediaType) == "application/pdf" || nameEndsWith(file.name, u".pdf");
}

bool isDocxFile(const ImportFile& file) {
  return lowerMediaType(file.mediaType) == kDocxMediaType || nameEndsWith(file.name, u".docx");
}

bool isAcceptedFile(const ImportFile& file) {
  const std::string type = lowerMediaType(file.mediaType);
  // An unlisted media type does not refuse the file; the name still decides, so notes.md sent as
  // application/octet-stream is accepted.
  if (type.starts_with("text/") || type == "application/json" || type == "application/x-yaml" ||
      type == "application/pdf" || type == kDocxMediaType) {
    return true;
  }
  return hasTextExtension(file.name) || nameEndsWith(file.name, u".pdf") ||
         nameEndsWith(file.name, u".docx");
}

}  // namespace qq
