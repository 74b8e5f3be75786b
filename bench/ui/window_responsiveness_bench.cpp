// How long the interface thread of the whole window (offscreen) is blocked at three moments:
// the result of a scan with 2,000 findings landing, each key typed into a 50,000-character
// source, and start-up until the window is exposed. Each benchmark reports its slowest
// iteration as max_ms: that is the longest freeze the user sees.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "corpus.h"
#include "storage/memory_store.h"
#include "typing_support.h"
#include "ui/views/workspace_view.h"
#include "ui/workspace.h"
#include "window_support.h"

namespace {

using qq::bench::Clock;
using qq::bench::MaxTimer;
using qq::bench::NoDesktop;

// One e-mail address per line: every line is one distinct finding.
std::u16string textWithFindings(int findings) {
  std::u16string text;
  for (int i = 0; i < findings; ++i) {
    const std::string line =
        "Contact " + std::to_string(i) + ": p" + std::to_string(i) + ".person@example.org\n";
    text.append(line.begin(), line.end());
  }
  return text;
}

struct Window {
  qq::MemoryStore store;
  NoDesktop desktop;
  qq::bench::NoFiles chooser;
  qq::Workspace ws{store, desktop,
                   qq::Workspace::Options{std::chrono::hours(1), std::chrono::hours(1)}};
  qq::WorkspaceView view{qq::ViewEnv{ws, chooser}};

  Window() {
    view.resize(1280, 820);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) std::abort();
  }
};

// Processes events for a while after the workspace is idle again, timing each turn of the
// event loop; the slowest turn is the stall.
Clock::duration slowestTurnUntilIdle(qq::Workspace& ws) {
  Clock::duration slowest{};
  auto turn = [&] {
    const auto start = Clock::now();
    QCoreApplication::processEvents();
    slowest = std::max(slowest, Clock::now() - start);
  };
  while (ws.busy()) turn();
  // Work the landing posts for later turns counts as well.
  const auto quietUntil = Clock::now() + std::chrono::milliseconds(300);
  while (Clock::now() < quietUntil) turn();
  return slowest;
}

void BM_ScanResultLands(benchmark::State& state) {
  qq::bench::ensureOffscreenApp();
  Window window;
  const std::u16string text = textWithFindings(static_cast<int>(state.range(0)));
  MaxTimer timer;
  for (auto _ : state) {
    state.PauseTiming();
    window.ws.editSource(text);
    slowestTurnUntilIdle(window.ws);
    state.ResumeTiming();
    window.ws.runScan(false);
    timer.add(slowestTurnUntilIdle(window.ws));
    state.PauseTiming();
    window.ws.editSource(u"");
    slowestTurnUntilIdle(window.ws);
    state.ResumeTiming();
  }
  timer.report(state, static_cast<std::size_t>(state.range(0)));
}

// Keys typed at the end of a scanned 50,000-character source with its findings shown.
void BM_KeyInLongSource(benchmark::State& state) {
  qq::bench::ensureOffscreenApp();
  Window window;
  const std::u16string text = qq::test::mixedCorpus(50000);
  window.ws.editSource(text);
  window.ws.runScan(false);
  slowestTurnUntilIdle(window.ws);
  auto* editor = window.view.findChild<QPlainTextEdit*>(QStringLiteral("sourceEditor"));
  editor->setFocus();
  editor->moveCursor(QTextCursor::End);
  MaxTimer timer;
  for (auto _ : state) {
    const auto start = Clock::now();
    QTest::keyClick(editor, Qt::Key_A);
    QCoreApplication::processEvents();
    timer.add(Clock::now() - start);
  }
  timer.report(state, 0);
}

void BM_StartUpToVisibleWindow(benchmark::State& state) {
  qq::bench::ensureOffscreenApp();
  MaxTimer timer;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto window = std::make_unique<Window>();
    QCoreApplication::processEvents();
    timer.add(Clock::now() - start);
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  timer.report(state, 0);
}

BENCHMARK(BM_ScanResultLands)->Arg(2000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyInLongSource)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToVisibleWindow)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
