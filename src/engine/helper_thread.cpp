/*
 * Runs tasks on one lazily started background thread and lets a caller split work with it. Tasks
 * pass through a mutex-guarded queue, and each caller gets a future that carries completion or the
 * task's exception. If the thread could not start, the task runs inside the call and the future is
 * already ready.
 */
#include "engine/helper_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace qq {

namespace {

class HelperThread {
 public:
  HelperThread() {
    try {
      thread_ = std::thread([this] { loop(); });
    } catch (const std::system_error&) {
      // No helper: run() then does the work itself.
    }
  }

  ~HelperThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  std::future<void> run(std::function<void()> task) {
    std::packaged_task<void()> packaged(std::move(task));
    std::future<void> done = packaged.get_future();
    if (!thread_.joinable()) {
      packaged();
      return done;
    }
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(packaged));
    }
    wake_.notify_one();
    return done;
  }

 private:
  void loop() {
    for (;;) {
      std::packaged_task<void()> task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Tested on the queue, not on stopping_, so tasks already queued still run before the
        // thread ends.
        if (queue_.empty()) return;
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      // Runs outside the lock, so others can queue meanwhile; an exception goes into the future
      // and does not end the loop.
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<void()>> queue_;
  bool stopping_ = false;
  // Declared last: the new thread uses the members above at once, so they must be constructed
  // first.
  std::thread thread_;
};

}  // namespace

std::future<void> runOnHelperThread(std::function<void()> task) {
  static HelperThread helper;
  return helper.run(std::move(task));
}

void shareWithHelperThread(std::size_t textSize, const std::function<void()>& work,
                           const std::function<void()>& first) {
  if (textSize < kParallelTextSize || std::thread::hardware_concurrency() <= 1) {
    if (first) first();
    work();
    return;
  }
  // The same callable runs on both threads at once, so it must divide the work itself through
  // thread-safe shared state.
  std::future<void> helper = runOnHelperThread(work);
  try {
    if (first) first();
    work();
  } catch (...) {
    // A future from a packaged_task does not block when destroyed, so this wait is what keeps the
    // caller's frame alive for the helper.
    helper.wait();
    throw;
  }
  helper.get();
}

}  // namespace qq
