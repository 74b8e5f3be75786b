#include "engine/detector_runner.h"

#include <algorithm>
#include <iterator>
#include <thread>

#include "engine/detectors.h"
#include "engine/helper_thread.h"
#include "engine/start_ranges.h"

namespace qq {

namespace {

// Below this size a second thread costs more than it saves.
constexpr std::size_t kParallelThreshold = 16 * 1024;
constexpr std::size_t kShortRange = 256;

// The same hits as runDetector, searching only where a match can start: the global search
// finds the leftmost match at or after the current position, and every possible start lies
// in one of the ranges, so taking the ranges in order finds the same matches.
std::vector<Entity> runDetectorInRanges(std::u16string_view text, const Detector& detector,
                                        const std::vector<StartRange>& ranges) {
  std::vector<Entity> hits;
  std::vector<RegexSpan> spans;
  std::size_t position = 0;
  for (const StartRange& range : ranges) {
    if (range.last < position) continue;
    std::size_t from = std::max(position, range.first);
    // A short range is tried position by position; a long one keeps PCRE2's start-up
    // optimisations, which skip quickly over places where no match can begin.
    const EcmaRegex& regex =
        range.last - range.first < kShortRange ? detector.windowRegex() : detector.regex();
    while (from <= range.last && from <= text.size()) {
      const auto result = regex.search(text, from, spans, range.last);
      if (result == EcmaRegex::Search::Failed) return hits;
      if (result == EcmaRegex::Search::NotFound) break;
      if (auto hit = builtInHit(text, detector, spans)) hits.push_back(std::move(*hit));
      const auto start = static_cast<std::size_t>(spans[0].start);
      const auto end = static_cast<std::size_t>(spans[0].end);
      position = end == start ? end + 1 : end;
      from = position;
    }
  }
  return hits;
}

std::vector<Entity> runOne(std::u16string_view text, const Detector& detector,
                           const TextIndex& index) {
  if (auto ranges = detectorStartRanges(detector.id, index))
    return runDetectorInRanges(text, detector, *ranges);
  return runDetector(text, detector);
}

}  // namespace

std::vector<Entity> runBuiltInDetectors(std::u16string_view text, Profile profile) {
  std::vector<const Detector*> active;
  for (const auto& detector : builtInDetectors())
    if (detector.runsIn(profile)) active.push_back(&detector);

  const TextIndex index(text);
  std::vector<std::vector<Entity>> perDetector(active.size());
  auto runEvery = [&](std::size_t first, std::size_t step) {
    for (std::size_t i = first; i < active.size(); i += step)
      perDetector[i] = runOne(text, *active[i], index);
  };
  if (text.size() >= kParallelThreshold && std::thread::hardware_concurrency() > 1) {
    std::future<void> odd = runOnHelperThread([&] { runEvery(1, 2); });
    runEvery(0, 2);
    odd.get();
  } else {
    runEvery(0, 1);
  }

  auto params = detectUrlParameters(text);
  std::size_t total = params.size();
  for (const auto& hits : perDetector) total += hits.size();
  std::vector<Entity> candidates;
  candidates.reserve(total);
  for (auto& hits : perDetector)
    std::move(hits.begin(), hits.end(), std::back_inserter(candidates));
  std::move(params.begin(), params.end(), std::back_inserter(candidates));
  return candidates;
}

}  // namespace qq
