#include "cli/private_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/utf.h"

#ifdef _WIN32
#include "cli/cli_io.h"
#else
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

namespace qq::cli {

#ifdef _WIN32

// No POSIX modes here: files under the user's profile are the user's already.
Status writePrivateFileAtomically(const std::string& path, std::string_view bytes) {
  return writeFileAtomically(path, bytes);
}

#else

namespace {

Error cannotWrite(const std::string& path, int error) {
  return Error{ErrorKind::Refused,
               utf8ToUtf16("Cannot write " + path + ": " + std::strerror(error))};
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

Status writePrivateFileAtomically(const std::string& path, std::string_view bytes) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkstemp creates the file with mode 0600, so it is never readable by others.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return cannotWrite(path, errno);
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(temporary.c_str());
    return cannotWrite(path, written ? errno : writeError);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    return cannotWrite(path, renameError);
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

}  // namespace qq::cli
