#include "cli/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/utf.h"

#ifdef _WIN32
#include <random>
#else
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

#ifdef _WIN32

struct AtomicFileWriter::Handle {
  std::FILE* file = nullptr;
};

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
Result<std::unique_ptr<AtomicFileWriter>> AtomicFileWriter::create(const std::string& path,
                                                                   FileAccess) {
  std::unique_ptr<AtomicFileWriter> writer(new AtomicFileWriter(path));
  std::FILE* file = createTemporaryBeside(path, writer->temporary_);
  if (file == nullptr) return cannotWrite(path, std::strerror(errno));
  writer->handle_ = std::make_unique<Handle>(Handle{file});
  return Result<std::unique_ptr<AtomicFileWriter>>::success(std::move(writer));
}

AtomicFileWriter::~AtomicFileWriter() {
  if (committed_ || !handle_) return;
  if (handle_->file) std::fclose(handle_->file);
  std::remove(temporary_.c_str());
}

Status AtomicFileWriter::write(std::string_view bytes) {
  if (!handle_->file || std::fwrite(bytes.data(), 1, bytes.size(), handle_->file) != bytes.size())
    return cannotWrite(path_, {});
  return succeeded();
}

Status AtomicFileWriter::commit() {
  std::FILE* file = std::exchange(handle_->file, nullptr);
  if (!file || std::fclose(file) != 0) return cannotWrite(path_, {});
  std::error_code ec;
  std::filesystem::rename(temporary_, path_, ec);
  if (ec) return cannotWrite(path_, ec.message());
  committed_ = true;
  return succeeded();
}

#else

struct AtomicFileWriter::Handle {
  int fd = -1;
  // Bytes written so far, and how many of them the system was already asked to write out.
  off_t written = 0;
  off_t flushStarted = 0;
};

namespace {

mode_t sharedMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

Result<std::unique_ptr<AtomicFileWriter>> AtomicFileWriter::create(const std::string& path,
                                                                   FileAccess access) {
  std::unique_ptr<AtomicFileWriter> writer(new AtomicFileWriter(path));
  const std::filesystem::path target(path);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  writer->temporary_ = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkstemp creates the file with mode 0600, so it is never readable by others.
  const int fd = ::mkstemp(writer->temporary_.data());
  if (fd < 0) return cannotWrite(path, std::strerror(errno));
  writer->handle_ = std::make_unique<Handle>(Handle{fd});
  if (access == FileAccess::Shared && ::fchmod(fd, sharedMode()) != 0)
    return cannotWrite(path, std::strerror(errno));
  return Result<std::unique_ptr<AtomicFileWriter>>::success(std::move(writer));
}

AtomicFileWriter::~AtomicFileWriter() {
  if (committed_ || !handle_) return;
  if (handle_->fd >= 0) ::close(handle_->fd);
  ::unlink(temporary_.c_str());
}

Status AtomicFileWriter::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(handle_->fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return cannotWrite(path_, std::strerror(written < 0 ? errno : EIO));
    bytes.remove_prefix(static_cast<std::size_t>(written));
    handle_->written += written;
  }
#ifdef SYNC_FILE_RANGE_WRITE
  // The disk starts on what is written while the rest is still being made, so the sync in
  // commit() has little left to wait for. Only a request: the sync is what makes it durable.
  constexpr off_t kFlushStep = off_t{1} << 20;
  if (handle_->written - handle_->flushStarted >= kFlushStep) {
    ::sync_file_range(handle_->fd, handle_->flushStarted, handle_->written - handle_->flushStarted,
                      SYNC_FILE_RANGE_WRITE);
    handle_->flushStarted = handle_->written;
  }
#endif
  return succeeded();
}

Status AtomicFileWriter::commit() {
  const int fd = std::exchange(handle_->fd, -1);
  const bool synced = ::fsync(fd) == 0;
  const int syncError = errno;
  if (::close(fd) != 0 || !synced)
    return cannotWrite(path_, std::strerror(synced ? errno : syncError));
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0)
    return cannotWrite(path_, std::strerror(errno));
  committed_ = true;
  // The rename is on disk once the folder is synced; a folder that cannot be opened for it
  // still holds the new file.
  const std::filesystem::path target(path_);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return succeeded();
}

#endif

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {}

Status writeFileAtomically(const std::string& path, std::string_view bytes, FileAccess access) {
  Result<std::unique_ptr<AtomicFileWriter>> writer = AtomicFileWriter::create(path, access);
  if (!writer.ok()) return writer.error();
  if (Status written = writer.value()->write(bytes); !written.ok()) return written;
  return writer.value()->commit();
}

}  // namespace qq::cli
