#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/result.h"

namespace qq::cli {

// Who may read a written file: files holding original values are the owner's alone from the
// first byte on; others get the usual mode (0666 less the umask).
enum class FileAccess { Shared, OwnerOnly };

// A file written whole or not at all: the bytes go to a new temporary file of an unguessable
// name in the same folder, created exclusively, and commit() syncs it and renames it over the
// target, so a crash or a failure leaves the old file. Dropped uncommitted, the temporary file
// is removed.
class AtomicFileWriter {
 public:
  static Result<std::unique_ptr<AtomicFileWriter>> create(const std::string& path,
                                                          FileAccess access);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  Status write(std::string_view bytes);
  Status commit();

 private:
  struct Handle;
  explicit AtomicFileWriter(std::string path);
  std::string path_;
  std::string temporary_;
  std::unique_ptr<Handle> handle_;
  bool committed_ = false;
};

Status writeFileAtomically(const std::string& path, std::string_view bytes,
                           FileAccess access = FileAccess::Shared);

}  // namespace qq::cli
