/*
 * Moves raw bytes and text between the commands and the standard streams. Input from a file or
 * stdin comes in under one size limit, and UTF-16 text goes out as UTF-8 in chunks.
 */
#include "cli/cli_io.h"

#include <iostream>

#include "cli/terminal_input.h"
#include "engine/utf.h"
#include "import/limits.h"
#include "import/read_file.h"

namespace qq::cli {

void reportError(std::string_view source, const Error& error) {
  std::cerr << source << ": " << utf16ToUtf8(error.message) << '\n';
}

Result<std::string> readInputBytes(const std::string& path) {
  if (path == "-") {
    // The hint has to come before the read, which blocks until the user types something.
    hintWhenInputIsTerminal(0);
    return readStreamBytes(std::cin, kMaxTextFileBytes, u"standard input");
  }
  return readFileBytes(path, kMaxTextFileBytes);
}

void writeStdout(std::string_view bytes) {
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::cout.flush();
}

// Each chunk is encoded on its own, so the output equals a whole conversion only while no chunk
// ends between the two halves of a surrogate pair.
Utf16Chunker stdoutTextWriter() {
  // One buffer for every chunk's bytes.
  return Utf16Chunker([bytes = std::string()](std::u16string_view chunk) mutable {
    bytes.clear();
    appendUtf8(bytes, chunk);
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  });
}

void writeStdoutText(std::u16string_view text) {
  Utf16Chunker writer = stdoutTextWriter();
  writer.write(text);
  writer.finish();
  std::cout.flush();
}

}  // namespace qq::cli
