#include "ui/worker_pool.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace qq {

namespace {

std::atomic<std::size_t> g_abandonedJobs{0};

}  // namespace

struct WorkerPool::State {
  struct Worker {
    std::thread thread;
    bool busy = false;
  };

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> queue;
  // Stable addresses: each thread keeps a pointer to its own entry.
  std::vector<std::unique_ptr<Worker>> workers;
  std::size_t maxThreads = 1;
  std::size_t idle = 0;
  bool closed = false;
};

namespace {

void workLoop(const std::shared_ptr<WorkerPool::State>& state, WorkerPool::State::Worker& self);

}  // namespace

WorkerPool::WorkerPool(std::size_t maxThreads) : state_(std::make_shared<State>()) {
  state_->maxThreads = maxThreads == 0 ? 1 : maxThreads;
}

WorkerPool::~WorkerPool() {
  std::deque<std::function<void()>> dropped;
  std::vector<std::thread> idleThreads;
  {
    const std::lock_guard lock(state_->mutex);
    state_->closed = true;
    dropped.swap(state_->queue);
    for (const auto& worker : state_->workers) {
      if (worker->busy) {
        // The thread owns its share of the state and leaves once its job is done.
        worker->thread.detach();
        g_abandonedJobs.fetch_add(1);
      } else {
        idleThreads.push_back(std::move(worker->thread));
      }
    }
  }
  state_->wake.notify_all();
  // Idle threads only wake up and leave, so joining them is immediate.
  for (std::thread& thread : idleThreads) thread.join();
}

void WorkerPool::start(std::function<void()> job) {
  {
    const std::lock_guard lock(state_->mutex);
    state_->queue.push_back(std::move(job));
    if (state_->idle < state_->queue.size() && state_->workers.size() < state_->maxThreads) {
      auto worker = std::make_unique<State::Worker>();
      State::Worker& self = *worker;
      self.thread = std::thread([state = state_, &self] { workLoop(state, self); });
      state_->workers.push_back(std::move(worker));
    }
  }
  state_->wake.notify_one();
}

std::size_t WorkerPool::abandonedJobs() {
  return g_abandonedJobs.load();
}

namespace {

void workLoop(const std::shared_ptr<WorkerPool::State>& state, WorkerPool::State::Worker& self) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    ++state->idle;
    state->wake.wait(lock, [&] { return state->closed || !state->queue.empty(); });
    --state->idle;
    if (state->closed) return;
    std::function<void()> job = std::move(state->queue.front());
    state->queue.pop_front();
    self.busy = true;
    lock.unlock();
    job();
    // The job's captures go before the pool may count it finished.
    job = nullptr;
    lock.lock();
    self.busy = false;
    if (state->closed) {
      g_abandonedJobs.fetch_sub(1);
      return;
    }
  }
}

}  // namespace

}  // namespace qq
