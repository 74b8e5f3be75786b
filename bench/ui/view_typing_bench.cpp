// What the window costs on the interface thread while the user types in a long source with
// thousands of findings: one keystroke in the source editor with the whole view redrawing,
// against the same keystroke given to the workspace alone (the baseline), and the scan result
// landing in the view. Each benchmark reports its slowest iteration as max_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "corpus.h"
#include "review/readiness.h"
#include "storage/memory_store.h"
#include "typing_support.h"
#include "ui/platform.h"
#include "ui/views/view_text.h"
#include "ui/views/workspace_view.h"
#include "ui/workspace.h"
#include "window_support.h"

namespace {

using qq::bench::Clock;
using qq::bench::denseText;
using qq::bench::MaxTimer;
using qq::bench::NoDesktop;

// Up to the automatic-scan limit: 0 mixed findings, 1 thousands of e-mail addresses.
const std::u16string& longText(benchmark::State& state) {
  static const std::u16string mixed = qq::test::mixedCorpus(qq::AUTO_SCAN_LIMIT);
  static const std::u16string dense = denseText();
  return state.range(0) == 0 ? mixed : dense;
}

void settle(qq::Workspace& ws) {
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  } while (ws.busy());
  // Rows are built a batch per event-loop turn; let them all arrive.
  QTest::qWait(300);
}

struct Window {
  qq::MemoryStore store;
  NoDesktop desktop;
  qq::bench::NoFiles chooser;
  qq::Workspace ws{store, desktop,
                   qq::Workspace::Options{std::chrono::hours(1), std::chrono::hours(1)}};
  std::unique_ptr<qq::WorkspaceView> view;

  explicit Window(bool withView) {
    if (!withView) return;
    view = std::make_unique<qq::WorkspaceView>(qq::ViewEnv{ws, chooser});
    view->resize(1280, 820);
    view->show();
  }
  void loadScanned(const std::u16string& text) {
    ws.editSource(text);
    ws.runScan(false);
    settle(ws);
  }
};

// One key typed at the end of the scanned text; the first key after a scan drops every
// finding, later keys only change the text.
void keystrokes(benchmark::State& state, bool withView) {
  qq::bench::ensureOffscreenApp();
  Window window(withView);
  window.loadScanned(longText(state));
  const std::size_t entities = window.ws.scan().entities().size();
  QPlainTextEdit* editor =
      withView ? window.view->findChild<QPlainTextEdit*>(QStringLiteral("sourceEditor")) : nullptr;
  if (editor != nullptr) editor->moveCursor(QTextCursor::End);
  MaxTimer timer;
  std::u16string typed = longText(state);
  for (auto _ : state) {
    const auto start = Clock::now();
    if (editor != nullptr) {
      QTest::keyClick(editor, Qt::Key_A);
    } else {
      typed += u'a';
      window.ws.editSource(typed);
    }
    QCoreApplication::processEvents();
    timer.add(Clock::now() - start);
  }
  timer.report(state, entities);
}

void BM_KeystrokeWorkspaceOnly(benchmark::State& state) {
  keystrokes(state, false);
}

void BM_KeystrokeWholeView(benchmark::State& state) {
  keystrokes(state, true);
}

// The scan of the long text lands: highlights, the detections list and the pills redraw.
void BM_ScanLandsInView(benchmark::State& state) {
  qq::bench::ensureOffscreenApp();
  Window window(true);
  window.loadScanned(longText(state));
  const std::size_t entities = window.ws.scan().entities().size();
  MaxTimer timer;
  for (auto _ : state) {
    state.PauseTiming();
    window.ws.editSource(longText(state) + u" ");
    QCoreApplication::processEvents();
    window.ws.runScan(false);
    while (window.ws.busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    state.ResumeTiming();
    const auto start = Clock::now();
    QCoreApplication::processEvents();
    timer.add(Clock::now() - start);
    state.PauseTiming();
    window.ws.editSource(longText(state));
    settle(window.ws);
    state.ResumeTiming();
  }
  timer.report(state, entities);
}

BENCHMARK(BM_KeystrokeWorkspaceOnly)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeWholeView)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanLandsInView)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
