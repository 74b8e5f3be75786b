#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "ui/worker_pool.h"

namespace qq {
namespace {

using namespace std::chrono_literals;

bool waitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(10ms);
  return done();
}

TEST(WorkerPool, RunsEveryJobStartedWhileItLives) {
  std::atomic<int> ran{0};
  {
    WorkerPool pool(2);
    std::promise<void> allDone;
    for (int i = 0; i < 20; ++i) {
      pool.start([&, i] {
        if (++ran == 20) allDone.set_value();
        (void)i;
      });
    }
    ASSERT_EQ(allDone.get_future().wait_for(20s), std::future_status::ready);
  }
  EXPECT_EQ(ran.load(), 20);
}

// The job waits for a release the test gives only after the pool is gone; should the pool wait
// for its job, the job gives up after a while and the pool's end comes too late.
TEST(WorkerPool, GoingAwayLeavesTheRunningJobToFinishOnItsOwnAndDropsWaitingOnes) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto finished = std::make_shared<std::promise<bool>>();
  std::future<bool> finishedInTime = finished->get_future();
  auto started = std::make_shared<std::promise<void>>();
  auto waitingJobRan = std::make_shared<std::atomic<bool>>(false);

  auto pool = std::make_unique<WorkerPool>(1);
  pool->start([started, released, finished] {
    started->set_value();
    finished->set_value(released.wait_for(60s) == std::future_status::ready);
  });
  pool->start([waitingJobRan] { *waitingJobRan = true; });
  started->get_future().wait();
  pool.reset();

  EXPECT_EQ(finishedInTime.wait_for(0s), std::future_status::timeout);
  EXPECT_EQ(WorkerPool::abandonedJobs(), 1u);
  release->set_value();
  EXPECT_TRUE(finishedInTime.get());
  EXPECT_TRUE(waitUntil([] { return WorkerPool::abandonedJobs() == 0; }));
  EXPECT_FALSE(*waitingJobRan);
}

}  // namespace
}  // namespace qq
