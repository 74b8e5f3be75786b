#include "engine/detector_runner.h"

#include "engine/detectors.h"

namespace qq {

std::vector<Entity> runBuiltInDetectors(std::u16string_view text, Profile profile) {
  std::vector<Entity> candidates;
  for (const auto& detector : builtInDetectors()) {
    if (!detector.runsIn(profile)) continue;
    auto hits = runDetector(text, detector);
    std::move(hits.begin(), hits.end(), std::back_inserter(candidates));
  }
  auto params = detectUrlParameters(text);
  std::move(params.begin(), params.end(), std::back_inserter(candidates));
  return candidates;
}

}  // namespace qq
