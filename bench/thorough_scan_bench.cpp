// The thorough scan against the default (catalogue) scan of the same ~1 MB mixed text, and the
// cost of the thorough detectors' first use (lexicons built, phone metadata read).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "corpus.h"
#include "engine/scan.h"
#include "engine/utf.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kUnits = 1'000'000;

// Set by every benchmark that scans thoroughly: the first-use benchmark must run before.
bool thoroughScanned = false;

std::vector<qq::Entity> scan(const std::u16string& text, bool thorough) {
  qq::ScanOptions options;
  options.thorough = thorough;
  thoroughScanned = thoroughScanned || thorough;
  return qq::scanText(text, qq::Profile::Developer, {}, {}, options);
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The texts of the labelled corpora next to the sources (found from this file's path, as the
// benchmarks always run from a build of this tree).
std::u16string labelledTexts() {
  const auto dir =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "data" / "detection";
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(dir))
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".jsonl") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::u16string out;
  for (const auto& file : files) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
      if (!line.empty())
        out += qq::utf8ToUtf16(nlohmann::json::parse(line).at("text").get<std::string>()) + u"\n\n";
  }
  return out;
}

// The labelled texts (prose with names, addresses, organisations in two languages) once,
// then the generated mix of prose, logs and configuration up to ~1 MB of UTF-16.
const std::u16string& mixedText() {
  static const std::u16string text = [] {
    std::u16string out = labelledTexts();
    if (out.size() > kUnits / 2) out.resize(kUnits / 2);
    out += qq::test::mixedCorpus(kUnits - out.size());
    return out;
  }();
  return text;
}

// One line per detector family: loose secrets, phones, Latin and Chinese names, street and
// Chinese addresses, organisations in both scripts, grouped numbers.
const std::u16string kEveryFamily =
    u"Hi Mr. Alejandro Gutierrez, the door code is \"k9#Vt2!qLm\" and my mobile is "
    u"+49 30 901820 77.\n"
    u"Please ship to 221 Maple Avenue, Springfield, IL 62704 for Harlow & Finch Ltd.\n"
    u"联系人：张伟，电话 010-6552 9988，地址：上海市浦东新区世纪大道100号2201室，"
    u"单位：深圳前海微众科技有限公司。\n"
    u"Card 4111 1111 1111 1111, IBAN DE89 3704 0044 0532 0130 00, 身份证 110105 19880615 106X.\n";

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Runs once, first: the first thorough scan of a short text that reaches every family, with
// the catalogue already warm, so its extra time and memory are the families' first use.
void BM_ThoroughFirstUse(benchmark::State& state) {
  if (thoroughScanned) {
    state.SkipWithError("must run before any other thorough scan in this process");
    return;
  }
  const std::u16string text = kEveryFamily;
  benchmark::DoNotOptimize(scan(text, false));
  for (auto _ : state) {
    const long before = residentKilobytes();
    const auto start = Clock::now();
    benchmark::DoNotOptimize(scan(text, true));
    state.counters["first_ms"] = millisecondsSince(start);
    state.counters["rss_growth_kb"] = static_cast<double>(residentKilobytes() - before);
    const auto again = Clock::now();
    benchmark::DoNotOptimize(scan(text, true));
    state.counters["warm_ms"] = millisecondsSince(again);
  }
}
BENCHMARK(BM_ThoroughFirstUse)->Iterations(1)->Unit(benchmark::kMillisecond);

void run(benchmark::State& state, bool thorough) {
  const auto& text = mixedText();
  for (auto _ : state) benchmark::DoNotOptimize(scan(text, thorough));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}

void BM_Mixed1MB_Default(benchmark::State& state) {
  run(state, false);
}
void BM_Mixed1MB_Thorough(benchmark::State& state) {
  run(state, true);
}
BENCHMARK(BM_Mixed1MB_Default)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mixed1MB_Thorough)->Unit(benchmark::kMillisecond);

// Both scans in each iteration; the counter is the thorough scan's time over the default's.
void BM_Mixed1MB_ThoroughOverDefault(benchmark::State& state) {
  const auto& text = mixedText();
  double defaultMs = 0, thoroughMs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(scan(text, false));
    defaultMs += millisecondsSince(start);
    start = Clock::now();
    benchmark::DoNotOptimize(scan(text, true));
    thoroughMs += millisecondsSince(start);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["default_ms"] = defaultMs / n;
  state.counters["thorough_ms"] = thoroughMs / n;
  state.counters["ratio"] = defaultMs > 0 ? thoroughMs / defaultMs : 0;
  state.counters["units"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Mixed1MB_ThoroughOverDefault)->Unit(benchmark::kMillisecond);

}  // namespace
