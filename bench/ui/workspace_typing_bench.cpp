// The work the workspace does on the interface thread while the user types in a source at the
// automatic-scan limit: a keystroke, the scan timer firing, the scan result landing and a
// toggle. The scan itself runs on a worker thread and is measured by scan_bench. Each
// benchmark reports its slowest iteration as max_ms: that is the longest freeze.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include <QCoreApplication>

#include "corpus.h"
#include "review/readiness.h"
#include "storage/memory_store.h"
#include "typing_support.h"
#include "ui/platform.h"
#include "ui/workspace.h"

namespace {

using qq::bench::Clock;
using qq::bench::denseText;
using qq::bench::MaxTimer;
using qq::bench::NoDesktop;

void ensureApp() {
  static int argc = 1;
  static char name[] = "workspace_typing_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

const std::u16string& textOf(int which) {
  static const std::u16string dense = denseText();
  static const std::u16string mixed = qq::test::mixedCorpus(qq::AUTO_SCAN_LIMIT);
  return which == 0 ? dense : mixed;
}

void settle(qq::Workspace& ws) {
  while (ws.busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// A workspace whose source is the text, scanned, with its detections on screen.
std::unique_ptr<qq::Workspace> scannedWorkspace(qq::MemoryStore& store, NoDesktop& desktop,
                                                const std::u16string& text) {
  auto ws = std::make_unique<qq::Workspace>(
      store, desktop, qq::Workspace::Options{std::chrono::hours(1), std::chrono::hours(1)});
  ws->editSource(text);
  ws->runScan(false);
  settle(*ws);
  return ws;
}

// The first keystroke after a scan drops every derived value of the old text.
void BM_KeystrokeAfterScan(benchmark::State& state) {
  ensureApp();
  const std::u16string& text = textOf(static_cast<int>(state.range(0)));
  qq::MemoryStore store;
  NoDesktop desktop;
  auto ws = scannedWorkspace(store, desktop, text);
  const std::size_t entities = ws->scan().entities().size();
  MaxTimer timer;
  for (auto _ : state) {
    state.PauseTiming();
    ws->editSource(text);
    ws->runScan(false);
    settle(*ws);
    state.ResumeTiming();
    const auto start = Clock::now();
    ws->editSource(text + u"x");
    timer.add(Clock::now() - start);
  }
  timer.report(state, entities);
}

// The scan timer fires: the text is handed to the worker.
void BM_ScanTimerFires(benchmark::State& state) {
  ensureApp();
  const std::u16string& text = textOf(static_cast<int>(state.range(0)));
  qq::MemoryStore store;
  NoDesktop desktop;
  qq::Workspace ws(store, desktop,
                   qq::Workspace::Options{std::chrono::hours(1), std::chrono::hours(1)});
  MaxTimer timer;
  bool odd = false;
  for (auto _ : state) {
    state.PauseTiming();
    settle(ws);
    ws.editSource(odd ? text : text + u"x");
    odd = !odd;
    state.ResumeTiming();
    const auto start = Clock::now();
    ws.runScan(false);
    timer.add(Clock::now() - start);
  }
  settle(ws);
  timer.report(state, 0);
}

// The scan result lands: toggles, summary, placeholders, the cleaned preview and readiness.
// Each turn of the event loop is timed until the workspace is idle; the result lands in one.
void BM_ScanResultLands(benchmark::State& state) {
  ensureApp();
  const std::u16string& text = textOf(static_cast<int>(state.range(0)));
  qq::MemoryStore store;
  NoDesktop desktop;
  qq::Workspace ws(store, desktop,
                   qq::Workspace::Options{std::chrono::hours(1), std::chrono::hours(1)});
  MaxTimer timer;
  bool odd = false;
  for (auto _ : state) {
    state.PauseTiming();
    settle(ws);
    ws.editSource(odd ? text : text + u"x");
    odd = !odd;
    ws.runScan(false);
    state.ResumeTiming();
    Clock::duration slowest{};
    while (ws.busy()) {
      const auto start = Clock::now();
      QCoreApplication::processEvents();
      slowest = std::max(slowest, Clock::now() - start);
    }
    timer.add(slowest);
  }
  timer.report(state, ws.scan().entities().size());
}

// Switching one detection off recomputes the preview, counts and readiness, never the scan.
void BM_ToggleOneDetection(benchmark::State& state) {
  ensureApp();
  const std::u16string& text = textOf(static_cast<int>(state.range(0)));
  qq::MemoryStore store;
  NoDesktop desktop;
  auto ws = scannedWorkspace(store, desktop, text);
  const std::u16string id = ws->scan().entities().front().id;
  MaxTimer timer;
  for (auto _ : state) {
    const auto start = Clock::now();
    ws->toggleEntity(id);
    timer.add(Clock::now() - start);
  }
  timer.report(state, ws->scan().entities().size());
}

// Argument 0: the densest text; 1: the mixed corpus.
BENCHMARK(BM_KeystrokeAfterScan)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanTimerFires)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanResultLands)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToggleOneDetection)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
