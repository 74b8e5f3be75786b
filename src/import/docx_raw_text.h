#pragma once

#include <string>
#include <string_view>

#include "engine/result.h"

namespace qq {

// The text of a DOCX body: every paragraph in document order (table cells included), each
// followed by two LFs; a tab gives a tab; runs, hyperlinks and fields are concatenated; breaks
// give nothing. UTF-8. Fails with Damaged for a file that is not a readable DOCX and TooLarge
// for a body past the part limits.
Result<std::string> readDocxRawText(std::string_view bytes);

}  // namespace qq
