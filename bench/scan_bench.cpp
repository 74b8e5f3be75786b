// Our scanText against the plain pipeline (each detector over the whole text, one after
// another), on the same texts in the same run. Compare the two rows of each pair.
#include <benchmark/benchmark.h>

#include <memory>

#include "corpus.h"
#include "engine/scan.h"
#include "reference_scan.h"

namespace {

using qq::Profile;

const std::u16string& mixed() {
  static const std::u16string text = qq::test::mixedCorpus(1'000'000);
  return text;
}

const std::u16string& secretFree() {
  static const std::u16string text = qq::test::secretFreeText(1'000'000);
  return text;
}

void run(benchmark::State& state, const std::u16string& text, bool reference) {
  for (auto _ : state) {
    auto entities = reference ? qq::test::referenceScan(text, Profile::Developer)
                              : qq::scanText(text, Profile::Developer, {});
    benchmark::DoNotOptimize(entities);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}

void BM_Mixed_Plain(benchmark::State& s) {
  run(s, mixed(), true);
}
void BM_Mixed_ScanText(benchmark::State& s) {
  run(s, mixed(), false);
}
void BM_SecretFree_Plain(benchmark::State& s) {
  run(s, secretFree(), true);
}
void BM_SecretFree_ScanText(benchmark::State& s) {
  run(s, secretFree(), false);
}
BENCHMARK(BM_Mixed_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mixed_ScanText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecretFree_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecretFree_ScanText)->Unit(benchmark::kMillisecond);

// Worst cases at the automatic-scan limit, next to 50,000 units of the mixed corpus.
void BM_Mixed50k_ScanText(benchmark::State& state) {
  static const std::u16string text = qq::test::mixedCorpus(50'000);
  run(state, text, false);
}
BENCHMARK(BM_Mixed50k_ScanText)->Unit(benchmark::kMillisecond);

void registerAdversarial() {
  for (auto& [name, text] : qq::test::adversarialTexts(50'000)) {
    auto shared = std::make_shared<std::u16string>(text);
    benchmark::RegisterBenchmark(("BM_Adversarial50k_ScanText/" + name).c_str(),
                                 [shared](benchmark::State& s) { run(s, *shared, false); })
        ->Unit(benchmark::kMillisecond);
  }
}
const int adversarialRegistered = (registerAdversarial(), 0);

// Memory: one 10 MB scan; compare max RSS of this process (reported by /usr/bin/time).
void BM_TenMegabytes_ScanText(benchmark::State& state) {
  static const std::u16string text = qq::test::mixedCorpus(5'000'000);
  run(state, text, false);
}
BENCHMARK(BM_TenMegabytes_ScanText)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
