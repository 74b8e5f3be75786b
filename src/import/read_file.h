#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>

#include "engine/result.h"

namespace qq {

// The one way QuietQuill reads a file: the whole of it, or an error. A file past `maxBytes` is
// refused (TooLarge, "File is too large to import") before its bytes are read; a directory, a
// missing file or a failing read is Unreadable ("Cannot read <path>: <reason>"). Blocking.
Result<std::string> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// A UTF-8 text file decoded while it is read, 64 KiB at a time, so its bytes are never held
// whole: the text of utf8ToUtf16(bytes, dropBom = true), with readFileBytes' errors and
// OutOfMemory when the text does not fit.
struct DecodedFile {
  std::u16string text;
  std::size_t byteCount = 0;
};
Result<DecodedFile> readUtf8TextFile(const std::filesystem::path& path, std::size_t maxBytes);

// The rest of a stream, standard input on the command line, under the same bound;
// `name` stands for the stream in the message ("Cannot read standard input").
Result<std::string> readStreamBytes(std::istream& in, std::size_t maxBytes,
                                    std::u16string_view name);

}  // namespace qq
