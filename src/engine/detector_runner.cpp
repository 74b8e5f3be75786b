#include "engine/detector_runner.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <iterator>
#include <optional>

#include "engine/detectors.h"
#include "engine/helper_thread.h"
#include "engine/start_ranges.h"

namespace qq {

namespace {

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

}  // namespace

std::vector<Entity> runBuiltInDetectors(std::u16string_view text, Profile profile) {
  // Detectors that search the whole text come first: a helper thread starts on them while
  // this thread builds the index that the others need. Both threads then take the next
  // detector in turn, so neither waits for the other's share.
  std::vector<const Detector*> queue;
  for (const auto& detector : builtInDetectors())
    if (detector.runsIn(profile) && !hasStartRanges(detector.id)) queue.push_back(&detector);
  const std::size_t wholeTextCount = queue.size();
  for (const auto& detector : builtInDetectors())
    if (detector.runsIn(profile) && hasStartRanges(detector.id)) queue.push_back(&detector);

  std::vector<std::vector<Entity>> hits(queue.size());
  std::vector<Entity> params;
  std::atomic<std::size_t> next{0};
  std::promise<void> indexBuilt;
  const std::shared_future<void> indexReady = indexBuilt.get_future().share();
  std::optional<TextIndex> index;
  // The URL-parameter detector is the last task.
  auto work = [&] {
    for (std::size_t k; (k = next++) <= queue.size();) {
      if (k == queue.size()) {
        params = detectUrlParameters(text);
        continue;
      }
      const Detector& detector = *queue[k];
      if (k < wholeTextCount) {
        hits[k] = runDetector(text, detector);
        continue;
      }
      indexReady.get();
      hits[k] = runDetectorInRanges(text, detector, *detectorStartRanges(detector.id, *index));
    }
  };
  auto buildIndex = [&] {
    try {
      index.emplace(text);
      indexBuilt.set_value();
    } catch (...) {
      indexBuilt.set_exception(std::current_exception());
    }
  };

  shareWithHelperThread(text.size(), work, buildIndex);

  // Back into catalogue order, which decides ties in overlap resolution.
  std::size_t total = params.size();
  for (const auto& h : hits) total += h.size();
  std::vector<Entity> candidates;
  candidates.reserve(total);
  for (const auto& detector : builtInDetectors()) {
    const auto at = std::find(queue.begin(), queue.end(), &detector);
    if (at == queue.end()) continue;
    auto& h = hits[static_cast<std::size_t>(at - queue.begin())];
    std::move(h.begin(), h.end(), std::back_inserter(candidates));
    // Let each list go once moved, so the hits are never held twice over.
    std::vector<Entity>().swap(h);
  }
  std::move(params.begin(), params.end(), std::back_inserter(candidates));
  return candidates;
}

}  // namespace qq
