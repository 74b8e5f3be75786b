#pragma once

#include <future>
#include <string_view>

#include "cli/atomic_file.h"
#include "engine/result.h"

namespace qq::cli {

// Writes the pieces of a file on the engine's helper thread, in order, while the caller makes
// the next piece, so the system's copying and writing out overlap the caller's work.
class BackgroundWrites {
 public:
  explicit BackgroundWrites(AtomicFileWriter& file) : file_(file) {}
  // Waits for the pieces still queued: none may outlive the file.
  ~BackgroundWrites();
  BackgroundWrites(const BackgroundWrites&) = delete;
  BackgroundWrites& operator=(const BackgroundWrites&) = delete;

  void write(std::string_view piece);
  // Waits for every piece; the first failure, if any.
  Status finish();

 private:
  AtomicFileWriter& file_;
  // Changed only by the pieces, one after another on the helper thread, until finish() waits.
  Status status_ = succeeded();
  std::future<void> last_;
};

}  // namespace qq::cli
