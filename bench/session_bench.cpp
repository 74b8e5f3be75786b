// One encrypted save and one unlock of a typical session: both run the full key derivation.
#include <benchmark/benchmark.h>

#include "storage/memory_store.h"
#include "storage/saved_session.h"

namespace {

// Twenty mappings, [EMAIL_1] to [EMAIL_20], that share one value, plus 4,000 units of cleaned
// text.
qq::SavedSession typicalSession() {
  qq::SavedSession session;
  session.id = u"session-4b1e2f0a-0000-4000-8000-000000000000";
  session.createdAt = u"2026-03-04T05:06:07.089Z";
  for (int i = 1; i <= 20; ++i) {
    const std::string n = std::to_string(i);
    // Copying char by char into UTF-16 is right here because the digits are ASCII.
    session.mappings.push_back({u"[EMAIL_" + std::u16string(n.begin(), n.end()) + u"]",
                                u"someone@example.com", u"EMAIL", u"Email"});
  }
  session.cleanedText = std::u16string(4000, u'x');
  return session;
}

void BM_SaveSession(benchmark::State& state) {
  qq::MemoryStore store;
  // Store and session are reused, so from the second iteration on the same session is saved into a
  // store that already holds it.
  const qq::SavedSession session = typicalSession();
  for (auto _ : state) {
    if (!qq::saveSession(store, session, u"correct horse battery staple").ok())
      state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveSession)->Unit(benchmark::kMillisecond);

void BM_UnlockSession(benchmark::State& state) {
  qq::MemoryStore store;
  // Saved once, outside the loop, so the timing covers unlocking alone. The passphrase has to
  // equal the one used in the loop.
  if (!qq::saveSession(store, typicalSession(), u"correct horse battery staple").ok())
    state.SkipWithError("save failed");
  for (auto _ : state) {
    auto loaded = qq::loadSavedSession(store, u"correct horse battery staple");
    if (!loaded.ok()) state.SkipWithError("unlock failed");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_UnlockSession)->Unit(benchmark::kMillisecond);

}  // namespace
