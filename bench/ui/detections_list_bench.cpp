// Feeding the detections panel the findings of an 84 KB log (about 2,000): the time until the
// panel is ready to paint, its first screen painted. The item-model list against the reference
// per-row widget list it replaced, which builds its rows a batch per event-loop turn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "per_row_detections.h"
#include "storage/memory_store.h"
#include "typing_support.h"
#include "ui/views/detections_panel.h"
#include "ui/views/file_chooser.h"
#include "ui/views/theme.h"
#include "ui/workspace.h"
#include "window_support.h"

namespace {

using qq::bench::Clock;
using qq::bench::NoDesktop;

// A server log of about 84 KB: every line a new user address and a new client address.
std::u16string serverLog() {
  std::string text;
  for (int i = 0; text.size() < 84 * 1024; ++i) {
    text += "2026-12-15T10:" + std::to_string(10 + i % 50) + ":" + std::to_string(10 + i % 49) +
            " INFO api request served user=u" + std::to_string(i) + "@example.org client=10." +
            std::to_string(i / 250 % 250) + "." + std::to_string(i % 250) + ".7\n";
  }
  return {text.begin(), text.end()};
}

struct ScannedWorkspace {
  qq::MemoryStore store;
  NoDesktop desktop;
  qq::bench::NoFiles chooser;
  qq::Workspace ws{store, desktop,
                   qq::Workspace::Options{std::chrono::hours(1), std::chrono::hours(1)}};

  ScannedWorkspace() {
    ws.editSource(serverLog());
    ws.runScan(false);
    do {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    } while (ws.busy());
  }
};

ScannedWorkspace& scanned() {
  static ScannedWorkspace workspace;
  return workspace;
}

// The first screen of the side pane, painted.
void paintFirstScreen(QWidget& widget) {
  QImage image(360, 900, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  widget.render(&painter, QPoint(), QRegion(0, 0, 360, 900));
}

template <class List>
void feed(benchmark::State& state, const QString& styleSheet,
          const std::function<std::unique_ptr<List>()>& make,
          const std::function<void(List&)>& refresh, const std::function<bool(List&)>& ready) {
  qq::bench::ensureOffscreenApp();
  ScannedWorkspace& workspace = scanned();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<List> list = make();
    list->setStyleSheet(styleSheet);
    list->resize(360, 900);
    list->show();
    QCoreApplication::processEvents();
    state.ResumeTiming();

    refresh(*list);
    do {
      QCoreApplication::processEvents();
    } while (!ready(*list));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    paintFirstScreen(*list);

    state.PauseTiming();
    list.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["entities"] = static_cast<double>(workspace.ws.scan().entities().size());
}

void BM_ItemModelList(benchmark::State& state) {
  feed<qq::DetectionsPanel>(
      state, qq::themeStyleSheet(),
      [] {
        return std::make_unique<qq::DetectionsPanel>(qq::ViewEnv{scanned().ws, scanned().chooser});
      },
      [](qq::DetectionsPanel& panel) { panel.refresh(); },
      [](qq::DetectionsPanel&) { return true; });
}

void BM_PerRowWidgetList(benchmark::State& state) {
  feed<qq::PerRowDetectionsList>(
      state, qq::themeStyleSheet() + qq::perRowStyleSheet(),
      [] { return std::make_unique<qq::PerRowDetectionsList>(scanned().ws); },
      [](qq::PerRowDetectionsList& list) { list.refresh(); },
      [](qq::PerRowDetectionsList& list) { return list.filled(); });
}

BENCHMARK(BM_ItemModelList)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerRowWidgetList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
