#include "import/read_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>

#include "engine/large_buffer.h"
#include "engine/utf.h"
#include "import/messages.h"

namespace qq {

namespace {

Error unreadable(const std::filesystem::path& path, std::string_view reason) {
  std::u16string message = u"Cannot read " + utf8ToUtf16(path.string());
  if (!reason.empty()) message += u": " + utf8ToUtf16(reason);
  return Error{ErrorKind::Unreadable, std::move(message)};
}

Error tooLarge() {
  return Error{ErrorKind::TooLarge, std::u16string(kFileTooLargeMessage)};
}

// Reads in chunks so a stream longer than the bound costs no more than the bound.
// Reads on from what `bytes` already holds until the end of the stream.
Result<std::string> readBounded(std::istream& in, std::size_t maxBytes, std::string bytes = {}) {
  char chunk[64 * 1024];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    const auto count = static_cast<std::size_t>(in.gcount());
    if (count > maxBytes - bytes.size()) return tooLarge();
    bytes.append(chunk, count);
  }
  if (in.bad()) return Error{ErrorKind::Unreadable, {}};
  return Result<std::string>::success(std::move(bytes));
}

// A file open for reading, with its size where the system knows it.
struct OpenedFile {
  std::ifstream in;
  std::optional<std::size_t> size;
};

// Opens `path`; a directory is refused, and so is a file past `maxBytes`, by its size alone.
Result<OpenedFile> openWithinLimit(const std::filesystem::path& path, std::size_t maxBytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return unreadable(path, "is a directory");
  OpenedFile file{std::ifstream(path, std::ios::binary), std::nullopt};
  if (!file.in) return unreadable(path, std::strerror(errno));
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > maxBytes) return tooLarge();
  if (!ec) file.size = static_cast<std::size_t>(size);
  return Result<OpenedFile>::success(std::move(file));
}

}  // namespace

Result<std::string> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
  Result<OpenedFile> opened = openWithinLimit(path, maxBytes);
  if (!opened.ok()) return opened.error();
  auto& [in, size] = opened.value();
  // One read of the whole file into a buffer of its size; the stream reads on if it grew.
  std::string start;
  if (size && *size > 0) {
    reserveLarge(start, *size);
    start.resize(*size);
    in.read(start.data(), static_cast<std::streamsize>(*size));
    start.resize(static_cast<std::size_t>(in.gcount()));
  }
  Result<std::string> bytes = readBounded(in, maxBytes, std::move(start));
  if (!bytes.ok() && bytes.error().kind == ErrorKind::Unreadable) return unreadable(path, {});
  return bytes;
}

Result<DecodedFile> readUtf8TextFile(const std::filesystem::path& path, std::size_t maxBytes) {
  Result<OpenedFile> opened = openWithinLimit(path, maxBytes);
  if (!opened.ok()) return opened.error();
  auto& [in, size] = opened.value();
  try {
    DecodedFile decoded;
    // A text never has more UTF-16 units than its file has bytes.
    if (size) reserveLarge(decoded.text, *size);
    Utf8StreamDecoder decoder(/*dropBom=*/true);
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
      const auto count = static_cast<std::size_t>(in.gcount());
      if (count > maxBytes - decoded.byteCount) return tooLarge();
      decoded.byteCount += count;
      decoder.feed(std::string_view(chunk, count), decoded.text);
    }
    if (in.bad()) return unreadable(path, {});
    decoder.finish(decoded.text);
    return Result<DecodedFile>::success(std::move(decoded));
  } catch (const std::bad_alloc&) {
    return Error{ErrorKind::OutOfMemory, std::u16string(kOutOfMemoryMessage)};
  }
}

Result<std::string> readStreamBytes(std::istream& in, std::size_t maxBytes,
                                    std::u16string_view name) {
  Result<std::string> bytes = readBounded(in, maxBytes);
  if (!bytes.ok() && bytes.error().kind == ErrorKind::Unreadable)
    return Error{ErrorKind::Unreadable, u"Cannot read " + std::u16string(name)};
  return bytes;
}

}  // namespace qq
