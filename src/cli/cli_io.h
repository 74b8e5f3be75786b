#pragma once

#include <string>
#include <string_view>

#include "engine/result.h"
#include "engine/utf16_chunker.h"

namespace qq::cli {

// The one way the command line reports an error: "SOURCE: message" as one line on stderr.
// The failure that ends a command comes from "quietquill-cli" (exit status 1); a batch names
// the file it skips.
void reportError(std::string_view source, const Error& error);

// The raw bytes of FILE, or of stdin for "-", through the core's file reader; files meant as
// inputs are text-sized.
Result<std::string> readInputBytes(const std::string& path);

void writeStdout(std::string_view bytes);
// The text as UTF-8 on stdout, byte for byte what utf16ToUtf8 gives.
void writeStdoutText(std::u16string_view text);

// The same for a text handed over in pieces: a chunk at a time goes out, so a long text is never
// whole in memory. The caller flushes std::cout after finish().
Utf16Chunker stdoutTextWriter();

}  // namespace qq::cli
