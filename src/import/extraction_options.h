#pragma once

#include <chrono>
#include <filesystem>

#include "import/cancel_token.h"

namespace qq {

inline constexpr std::chrono::seconds kDefaultPdfTimeout{60};

// How a document is read. A PDF is read by the helper program quietquill-pdf-text, which is
// stopped once `pdfTimeout` of wall-clock time has passed or `cancel` is set.
struct ExtractionOptions {
  std::chrono::milliseconds pdfTimeout = kDefaultPdfTimeout;
  const CancelToken* cancel = nullptr;  // not owned; may be null
  // Empty: beside the running program, then where the package installs it.
  std::filesystem::path pdfHelper;
};

}  // namespace qq
