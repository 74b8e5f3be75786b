#include "cli/cli_io.h"

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>

#include "cli/terminal_input.h"
#include "engine/utf.h"
#include "import/limits.h"
#include "import/read_file.h"

#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qq::cli {

namespace {

Error cannotWrite(const std::string& path, std::string_view reason) {
  std::string message = "Cannot write " + path;
  if (!reason.empty()) message += ": " + std::string(reason);
  return Error{ErrorKind::Refused, utf8ToUtf16(message)};
}

}  // namespace

void reportError(std::string_view source, const Error& error) {
  std::cerr << source << ": " << utf16ToUtf8(error.message) << '\n';
}

Result<std::string> readInputBytes(const std::string& path) {
  if (path == "-") {
    hintWhenInputIsTerminal(0);
    return readStreamBytes(std::cin, kMaxTextFileBytes, u"standard input");
  }
  return readFileBytes(path, kMaxTextFileBytes);
}

#ifdef _WIN32

namespace {

// A new file of an unguessable name beside `path`, created exclusively ("x"), so nothing placed
// there beforehand, a link included, receives the bytes.
std::FILE* createTemporaryBeside(const std::string& path, std::string& temporary) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = path + ".tmp-" + std::to_string(random()) + std::to_string(random());
    if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) return file;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

// No POSIX modes here: files under the user's profile are the user's already.
Status writeFileAtomically(const std::string& path, std::string_view bytes, FileAccess) {
  std::string temporary;
  std::FILE* out = createTemporaryBeside(path, temporary);
  if (out == nullptr) return cannotWrite(path, std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written) {
    std::remove(temporary.c_str());
    return cannotWrite(path, {});
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::remove(temporary.c_str());
    return cannotWrite(path, ec.message());
  }
  return succeeded();
}

#else

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

mode_t sharedMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

Status writeFileAtomically(const std::string& path, std::string_view bytes, FileAccess access) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkstemp creates the file with mode 0600, so it is never readable by others.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return cannotWrite(path, std::strerror(errno));
  const bool written = (access == FileAccess::OwnerOnly || ::fchmod(fd, sharedMode()) == 0) &&
                       writeAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    const int error = written ? errno : writeError;
    ::unlink(temporary.c_str());
    return cannotWrite(path, std::strerror(error));
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    return cannotWrite(path, std::strerror(renameError));
  }
  // The rename is on disk once the folder is synced; a folder that cannot be opened for it
  // still holds the new file.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return succeeded();
}

#endif

void writeStdout(std::string_view bytes) {
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::cout.flush();
}

void StdoutTextWriter::write(std::u16string_view text) {
  constexpr std::size_t kPiece = 32 * 1024;
  while (!text.empty()) {
    const std::size_t take = std::min(kPiece - held_.size(), text.size());
    held_.append(text.substr(0, take));
    text.remove_prefix(take);
    if (held_.size() == kPiece) flushHeld(/*atEnd=*/false);
  }
}

void StdoutTextWriter::finish() {
  flushHeld(/*atEnd=*/true);
  std::cout.flush();
}

void StdoutTextWriter::flushHeld(bool atEnd) {
  // A high surrogate waits for the unit after it, so a pair split between pieces stays whole.
  std::size_t size = held_.size();
  if (!atEnd && size > 0 && held_[size - 1] >= 0xD800 && held_[size - 1] <= 0xDBFF) --size;
  const std::string bytes = utf16ToUtf8(std::u16string_view(held_).substr(0, size));
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  held_.erase(0, size);
}

void writeStdoutText(std::u16string_view text) {
  StdoutTextWriter writer;
  writer.write(text);
  writer.finish();
}

}  // namespace qq::cli
