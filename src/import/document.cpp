/*
 * Maps a document kind to its fixed lower-case name, with text as the fallback.
 */
#include "import/document.h"

namespace qq {

std::u16string_view documentKindName(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Pdf:
      return u"pdf";
    case DocumentKind::Docx:
      return u"docx";
    case DocumentKind::Text:
      break;
  }
  return u"text";
}

}  // namespace qq
