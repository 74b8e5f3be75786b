#pragma once

// What the typing benchmarks share: a desktop that does nothing, the densest text the
// automatic scan takes, and a timer that keeps the slowest iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "review/readiness.h"
#include "ui/platform.h"

namespace qq::bench {

using Clock = std::chrono::steady_clock;

class NoDesktop final : public WorkspacePlatform {
 public:
  std::optional<std::u16string> readClipboard() override { return std::nullopt; }
  bool writeClipboard(std::u16string_view) override { return true; }
  bool writeSensitiveClipboard(std::u16string_view, std::chrono::milliseconds) override {
    return true;
  }
  std::optional<QString> chooseExportPath(const QString&, const QString&) override {
    return std::nullopt;
  }
  bool confirm(const Confirmation&) override { return false; }
};

// As many distinct findings as fit: every short line a new e-mail address, so redaction
// numbers thousands of placeholders.
inline std::u16string denseText() {
  std::u16string text;
  for (int i = 0; text.size() < AUTO_SCAN_LIMIT - 16; ++i) {
    const std::string line = "e" + std::to_string(i) + "@x.io\n";
    text.append(line.begin(), line.end());
  }
  text.resize(AUTO_SCAN_LIMIT, u' ');
  return text;
}

// Reports the slowest iteration as max_ms: that is the longest freeze.
class MaxTimer {
 public:
  void add(Clock::duration d) { max_ = std::max(max_, d); }
  void report(benchmark::State& state, std::size_t entities) const {
    state.counters["max_ms"] = std::chrono::duration<double, std::milli>(max_).count();
    state.counters["entities"] = static_cast<double>(entities);
  }

 private:
  Clock::duration max_{};
};

}  // namespace qq::bench
