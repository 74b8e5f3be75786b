#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"
#include "engine/scan_options.h"

namespace qq {

// Every detection of a text: built-in detectors of the profile, sensitive URL parameters,
// enabled custom rules and manual marks, overlaps resolved, in category then offset order.
// Thorough options add the prose detectors after the catalogue and then every other
// occurrence of what was found.
std::vector<Entity> scanText(std::u16string_view text, Profile profile,
                             const std::vector<CustomRule>& customRules,
                             const std::vector<ManualMark>& manualMarks = {},
                             const ScanOptions& options = {});

// A scan's detections and the custom rules that ran out of matching work part-way; their
// matches up to that point are among the detections.
struct ScanOutcome {
  std::vector<Entity> entities;
  std::vector<std::u16string> incompleteRuleIds;
};

ScanOutcome scanTextOutcome(std::u16string_view text, Profile profile,
                            const std::vector<CustomRule>& customRules,
                            const std::vector<ManualMark>& manualMarks = {},
                            const ScanOptions& options = {});

// Keeps the candidates that overlap no better one (risk, then confidence, then length).
std::vector<Entity> resolveOverlaps(std::vector<Entity> candidates);

// Six rows, one per category in category order.
std::vector<CategorySummary> summarizeCategories(const std::vector<Entity>& entities);

std::u16string makeEntityId(std::u16string_view prefix, std::u16string_view type, std::size_t start,
                            std::size_t end, std::u16string_view value);
std::u16string hashText(std::u16string_view value);

// Private and loopback IPv4 addresses are raised to high risk; everything else is unchanged.
Risk adjustRisk(std::u16string_view type, std::u16string_view value, Risk risk);

// "CHINA_ID_CARD" -> "China Id Card".
std::u16string titleCaseType(std::u16string_view type);

}  // namespace qq
