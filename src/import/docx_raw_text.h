#pragma once

#include <string>
#include <string_view>

namespace qq {

// The text of a DOCX body: every paragraph in document order (table cells included), each
// followed by two LFs; a tab gives a tab; runs, hyperlinks and fields are concatenated; breaks
// give nothing. UTF-8.
struct DocxRawText {
  bool ok = false;
  std::string text;
  std::u16string error;  // set when not ok
};

DocxRawText readDocxRawText(std::string_view bytes);

}  // namespace qq
