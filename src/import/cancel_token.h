#pragma once

#include <atomic>

namespace qq {

// Set by one thread (the window's Cancel) and read by the thread running an import; a PDF being
// read in the helper program is stopped within a moment.
class CancelToken {
 public:
  void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> cancelled_{false};
};

}  // namespace qq
