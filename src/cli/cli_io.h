#pragma once

#include <string>
#include <string_view>

#include "engine/result.h"

namespace qq::cli {

// The one way the command line reports an error: "SOURCE: message" as one line on stderr.
// The failure that ends a command comes from "quietquill-cli" (exit status 1); a batch names
// the file it skips.
void reportError(std::string_view source, const Error& error);

// The raw bytes of FILE, or of stdin for "-", through the core's file reader; files meant as
// inputs are text-sized.
Result<std::string> readInputBytes(const std::string& path);

// Who may read a written file: files holding original values are the owner's alone from the
// first byte on; others get the usual mode (0666 less the umask).
enum class FileAccess { Shared, OwnerOnly };

// Writes the whole file or nothing: a temporary file in the same folder, synced to disk, then
// renamed over the old one, so a crash leaves the old file.
Status writeFileAtomically(const std::string& path, std::string_view bytes,
                           FileAccess access = FileAccess::Shared);

void writeStdout(std::string_view bytes);
// The text as UTF-8 on stdout, byte for byte what utf16ToUtf8 gives.
void writeStdoutText(std::u16string_view text);

// The same for a text handed over in pieces: about 64 KiB is held at a time, so a long text is
// never whole in memory, and the bytes equal utf16ToUtf8 of all pieces joined.
class StdoutTextWriter {
 public:
  void write(std::u16string_view text);
  void finish();

 private:
  void flushHeld(bool atEnd);
  std::u16string held_;
};

}  // namespace qq::cli
