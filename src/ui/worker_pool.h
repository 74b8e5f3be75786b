#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace qq {

// A few threads that run jobs in the order they were started. Destroying the pool never
// waits for a running job: jobs not started yet are dropped, and a running one finishes on
// its own thread, which then ends. A job must therefore hold (by value or shared pointer)
// everything it reads, and hand its result back only through something that outlives it.
class WorkerPool {
 public:
  explicit WorkerPool(std::size_t maxThreads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void start(std::function<void()> job);

  // Jobs, over the whole process, whose pool was destroyed while they ran and which have not
  // finished yet. While there are any, the process must end without running static
  // destructors, which those jobs may still use.
  static std::size_t abandonedJobs();

  // Shared by the pool and its threads; a thread keeps it alive after the pool is gone.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace qq
