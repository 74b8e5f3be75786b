#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include <QObject>

#include "ui/worker_pool.h"

namespace qq {

// Runs work on a pool thread and hands the result back to the owner's thread. Once the runner
// is destroyed, results of work still running are dropped instead of delivered.
class BackgroundRunner {
 public:
  BackgroundRunner(QObject& owner, WorkerPool& pool);
  ~BackgroundRunner();
  BackgroundRunner(const BackgroundRunner&) = delete;
  BackgroundRunner& operator=(const BackgroundRunner&) = delete;

  // Runs `fn` on the owner's thread unless the owner is gone; callable from any thread.
  using Poster = std::function<void(std::function<void()>)>;

  // `work` runs on a pool thread and may post progress through the poster it is given;
  // `land` runs on the owner's thread with work's result.
  template <class Work, class Land>
  void run(Work work, Land land) {
    ++inFlight_;
    Poster post = poster();
    pool_.start([this, post, work = std::move(work), land = std::move(land)]() mutable {
      auto result = std::make_shared<decltype(work(post))>(work(post));
      post([this, land = std::move(land), result]() mutable {
        --inFlight_;
        land(std::move(*result));
      });
    });
  }

  Poster poster() const;

  // Jobs started whose result has not landed yet.
  int inFlight() const { return inFlight_; }

 private:
  struct Gate {
    std::mutex mutex;
    QObject* owner = nullptr;
  };

  WorkerPool& pool_;
  std::shared_ptr<Gate> gate_;
  int inFlight_ = 0;
};

}  // namespace qq
