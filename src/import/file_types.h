#pragma once

#include <string_view>

#include "import/document.h"

namespace qq {

// The accept list handed to every file chooser.
inline constexpr std::string_view ACCEPTED_FILE_TYPES =
    ".txt,.md,.json,.yaml,.yml,.log,.env,.pdf,.docx";

inline constexpr std::string_view kDocxMediaType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document";

bool isPdfFile(const ImportFile& file);
bool isDocxFile(const ImportFile& file);
bool isAcceptedFile(const ImportFile& file);

}  // namespace qq
