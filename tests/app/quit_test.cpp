#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/app_context.h"
#include "app/desktop_app.h"
#include "fake_shortcut.h"
#include "storage/memory_store.h"
#include "ui/worker_pool.h"

namespace qq {
namespace {

using namespace std::chrono_literals;

constexpr Workspace::Options kSlowTimers{std::chrono::hours(1), std::chrono::hours(1)};

// A named pipe as the file to import: the import's read is running once the test's writing
// end opens, and it ends only when that end closes.
class BlockingFile {
 public:
  explicit BlockingFile(const QString& path) : path_(path) {
    created_ = ::mkfifo(path.toLocal8Bit().constData(), 0600) == 0;
  }
  ~BlockingFile() { release(); }

  bool created() const { return created_; }
  const QString& path() const { return path_; }
  // True once a reader has opened the pipe.
  bool waitForReader() {
    return QTest::qWaitFor(
        [&] {
          writer_ = ::open(path_.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
          return writer_ >= 0;
        },
        20000);
  }
  void release() {
    const int fd = writer_.exchange(-1);
    if (fd >= 0) ::close(fd);
  }

 private:
  QString path_;
  bool created_ = false;
  std::atomic<int> writer_{-1};
};

QAction* quitAction(DesktopApp& app) {
  QMenu* menu = app.shell().main_window().menuBar()->actions().at(0)->menu();
  return menu->actions().constLast();
}

TEST(Quit, EndsTheAppWhileAnImportStillRunsAndDropsItsResult) {
  QTemporaryDir folder;
  BlockingFile file(folder.filePath(QStringLiteral("notes.txt")));
  ASSERT_TRUE(file.created());
  auto app =
      std::make_unique<DesktopApp>(make_app_context(), std::make_unique<test::FakeShortcut>(),
                                   std::make_unique<MemoryStore>(), kSlowTimers);
  ASSERT_EQ(quitAction(*app)->text(), QStringLiteral("Quit QuietQuill"));
  app->workspace().importSourceFile(file.path());
  ASSERT_TRUE(file.waitForReader());
  ASSERT_TRUE(app->workspace().busy());

  // Should quitting wait for the import, the watchdog ends the import after a minute and the
  // test sees who released it.
  std::atomic<bool> releasedByWatchdog{false};
  std::jthread watchdog([&](std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, 60s, [] { return false; });
    if (stop.stop_requested()) return;
    releasedByWatchdog = true;
    file.release();
  });
  QTimer::singleShot(0, quitAction(*app), &QAction::trigger);
  EXPECT_EQ(QApplication::exec(), 0);
  app.reset();
  watchdog.request_stop();
  watchdog.join();

  EXPECT_FALSE(releasedByWatchdog);
  EXPECT_EQ(WorkerPool::abandonedJobs(), 1u);
  file.release();
  EXPECT_TRUE(QTest::qWaitFor([] { return WorkerPool::abandonedJobs() == 0; }, 20000));
}

}  // namespace
}  // namespace qq
