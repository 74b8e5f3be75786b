// A quick clean of a 4 MB mixed clipboard text in the whole window (offscreen), in two parts:
// BM_QuickCleanToClipboard times the request until the cleaned text is on the clipboard, which
// is what the user waits for before pasting; BM_QuickCleanDrawing times what follows on the
// interface thread: the turn that shows the result, and the time until the detections of the
// new source are drawn. Compare the first with cli_command_bench's BM_CleanCommand, the command
// line's clean of the same text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include <QApplication>
#include <QTest>

#include "corpus.h"
#include "storage/memory_store.h"
#include "typing_support.h"
#include "ui/views/workspace_view.h"
#include "ui/workspace.h"
#include "window_support.h"

namespace {

using qq::bench::Clock;

constexpr std::size_t kUnits = 4'000'000;

const std::u16string& clipboardText() {
  static const std::u16string text = qq::test::mixedCorpus(kUnits);
  return text;
}

// A clipboard that notes when it was written.
class TimedClipboard final : public qq::WorkspacePlatform {
 public:
  std::optional<std::u16string> clipboard;
  std::optional<Clock::time_point> writtenAt;

  std::optional<std::u16string> readClipboard() override { return clipboard; }
  bool writeClipboard(std::u16string_view text) override {
    clipboard = std::u16string(text);
    writtenAt = Clock::now();
    return true;
  }
  bool writeSensitiveClipboard(std::u16string_view text, std::chrono::milliseconds) override {
    return writeClipboard(text);
  }
  std::optional<QString> chooseExportPath(const QString&, const QString&) override {
    return std::nullopt;
  }
  bool confirm(const qq::Confirmation&) override { return false; }
};

struct Timings {
  Clock::duration toClipboard{};
  // The rest of the turn that wrote the clipboard: the result shown in every view.
  Clock::duration resultTurn{};
  // From the clipboard write until the new source's detections are drawn and the window idles.
  Clock::duration untilDrawn{};
};

Timings quickCleanOnce() {
  qq::MemoryStore store;
  TimedClipboard desktop;
  qq::bench::NoFiles chooser;
  qq::Workspace ws{store, desktop,
                   qq::Workspace::Options{std::chrono::hours(1), std::chrono::hours(1)}};
  ws.setProfile(qq::Profile::Developer);
  qq::WorkspaceView view{qq::ViewEnv{ws, chooser}};
  view.resize(1280, 820);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) std::abort();
  QCoreApplication::processEvents();
  desktop.clipboard = clipboardText();

  const auto start = Clock::now();
  ws.quickCleanClipboard(qq::QuickCleanSource::Shortcut);
  while (!desktop.writtenAt) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const auto turnEnd = Clock::now();
  while (ws.busy() || !ws.scan().detectionsReady()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  QCoreApplication::processEvents();
  view.repaint();
  const auto drawn = Clock::now();
  return {*desktop.writtenAt - start, turnEnd - *desktop.writtenAt, drawn - *desktop.writtenAt};
}

double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_QuickCleanToClipboard(benchmark::State& state) {
  qq::bench::ensureOffscreenApp();
  clipboardText();
  for (auto _ : state) state.SetIterationTime(ms(quickCleanOnce().toClipboard) / 1000.0);
}
BENCHMARK(BM_QuickCleanToClipboard)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_QuickCleanDrawing(benchmark::State& state) {
  qq::bench::ensureOffscreenApp();
  clipboardText();
  Timings slowest;
  for (auto _ : state) {
    const Timings t = quickCleanOnce();
    slowest.resultTurn = std::max(slowest.resultTurn, t.resultTurn);
    slowest.untilDrawn = std::max(slowest.untilDrawn, t.untilDrawn);
    state.SetIterationTime(ms(t.untilDrawn) / 1000.0);
  }
  state.counters["result_turn_max_ms"] = ms(slowest.resultTurn);
  state.counters["until_drawn_max_ms"] = ms(slowest.untilDrawn);
}
BENCHMARK(BM_QuickCleanDrawing)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
