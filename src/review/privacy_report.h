#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/entity.h"

namespace qq {

struct PrivacyReportInput {
  std::u16string text{};
  Profile profile = Profile::General;
  std::vector<Entity> entities{};  // toggles applied, in scan order
  Settings settings{};
};

// What one detection was, never what it held: no value, no offsets.
struct PrivacyReportItem {
  std::u16string type;
  Category category = Category::Custom;
  std::u16string label;
  Risk risk = Risk::Medium;
  double confidence = 0;  // two decimals
  bool enabled = false;
  std::optional<std::u16string> placeholder;  // absent where redaction leaves the entity
  bool operator==(const PrivacyReportItem&) const = default;
};

// Counts cover enabled entities only, except `detectedEntityCount` and `items`.
struct PrivacyReport {
  std::u16string generatedAt;
  Profile profile = Profile::General;
  std::size_t characterCount = 0;
  std::size_t detectedEntityCount = 0;
  std::size_t enabledEntityCount = 0;
  std::size_t highRiskCount = 0;
  std::array<std::size_t, 6> categoryCounts{};  // indexed by category order
  std::array<std::size_t, 3> riskCounts{};      // high, medium, low
  // Each type in the order of its first enabled entity.
  std::vector<std::pair<std::u16string, std::size_t>> typeCounts;
  std::vector<PrivacyReportItem> items;
  bool operator==(const PrivacyReport&) const = default;
};

PrivacyReport buildPrivacyReport(
    const PrivacyReportInput& input,
    std::chrono::system_clock::time_point generatedAt = std::chrono::system_clock::now());

// The "quietquill-privacy-report.json" text.
std::string privacyReportToJson(const PrivacyReport& report);
// The "quietquill-privacy-report.md" text, UTF-8, ending in one line feed.
std::string privacyReportToMarkdown(const PrivacyReport& report);

}  // namespace qq
