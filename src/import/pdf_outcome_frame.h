#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/result.h"
#include "import/document.h"

namespace qq {

// What the PDF helper program writes on its standard output: a tag, one byte for the outcome
// (success or the error's kind), the payload's size in bytes (8 bytes) and the payload, which
// is the text or the error's message as UTF-16 code units. Helper and reader are built
// together and run on one machine, so numbers keep that machine's byte order.
std::string encodePdfOutcome(const Result<ExtractedDocument>& outcome);

// The outcome one whole frame holds; nothing when the bytes are anything else.
std::optional<Result<ExtractedDocument>> decodePdfOutcome(std::string_view frame);

// The largest frame a success within the text limit gives.
std::size_t maxPdfOutcomeFrameBytes();

}  // namespace qq
