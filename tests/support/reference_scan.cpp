/*
 * Gathers candidates from the built-in detectors, the URL parameter detector, the custom rules and
 * the manual marks, each run over the whole text, then resolves overlaps once over the combined
 * list. The survivors are put in a fixed order, so two scans can be compared element by element.
 */
#include "reference_scan.h"

#include <algorithm>
#include <iterator>

#include "engine/custom_rules.h"
#include "engine/detectors.h"
#include "engine/scan.h"
#include "engine/whitespace.h"

namespace qq::test {

std::vector<Entity> referenceScan(std::u16string_view text, Profile profile,
                                  const std::vector<CustomRule>& customRules,
                                  const std::vector<ManualMark>& manualMarks) {
  std::vector<Entity> candidates;
  auto append = [&](std::vector<Entity> hits) {
    std::move(hits.begin(), hits.end(), std::back_inserter(candidates));
  };
  for (const auto& detector : builtInDetectors())
    if (detector.runsIn(profile)) append(runDetector(text, detector));
  append(detectUrlParameters(text));
  for (const auto& rule : customRules)
    if (rule.enabled && !isBlank(rule.pattern)) append(matchCustomRule(text, rule).hits);
  for (const auto& mark : manualMarks)
    if (auto e = markEntity(text, mark)) candidates.push_back(std::move(*e));
  std::vector<Entity> result = resolveOverlaps(std::move(candidates));
  // A stable sort leaves entities that tie on category, start and confidence in the order
  // resolveOverlaps returned them, so ties come out the same on each run.
  std::stable_sort(result.begin(), result.end(), [](const Entity& a, const Entity& b) {
    if (a.category != b.category) return categoryOrder(a.category) < categoryOrder(b.category);
    if (a.start != b.start) return a.start < b.start;
    return a.confidence > b.confidence;
  });
  return result;
}

}  // namespace qq::test
