#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// Longest source, in UTF-16 code units, that is scanned automatically after an edit.
inline constexpr std::size_t AUTO_SCAN_LIMIT = 50000;

bool canAutoScan(std::size_t sourceLength);
// "Auto scan", "Manual scan" or "Large manual scan".
std::u16string_view scanModeLabel(std::size_t sourceLength);

// A snapshot of the workspace taken for one review. Every member has a default, so callers may
// name only the ones they set.
struct ReadinessInput {
  std::u16string sourceText{};
  bool scanIsCurrent = false;
  std::vector<Entity> entities{};  // toggles applied; empty while the scan is not current
  std::u16string cleanedText{};
  bool cleanedTextIsCurrent = false;
  bool cleanedTextWasEdited = false;
  std::size_t mappingCount = 0;
  bool localOnlyMode = true;
  // Custom rules that ran out of matching work on the scanned text.
  std::size_t incompleteRuleCount = 0;
};

enum class CheckStatus { Pass, Warn, Fail };
enum class ReadinessStatus { Idle, Blocked, NeedsReview, Ready };

// "pass", "warn", "fail"; these double as style class names.
std::u16string_view checkStatusName(CheckStatus status);
// "idle", "blocked", "needs_review", "ready".
std::u16string_view readinessStatusName(ReadinessStatus status);

struct ReadinessCheck {
  std::u16string id;
  std::u16string label;
  std::u16string detail;
  CheckStatus status = CheckStatus::Fail;
  bool operator==(const ReadinessCheck&) const = default;
};

struct ReadinessResult {
  ReadinessStatus status = ReadinessStatus::Idle;
  std::u16string title;
  std::u16string detail;
  std::size_t enabledEntityCount = 0;
  std::size_t disabledHighRiskCount = 0;
  // Six, in the order source, scan, output, high-risk, mapping, local; while a custom rule
  // stopped early on the scanned text, a seventh, rules, follows scan.
  std::vector<ReadinessCheck> checks;
  bool operator==(const ReadinessResult&) const = default;
};

// English texts throughout; the interface translates them for display.
ReadinessResult reviewReadiness(const ReadinessInput& input);

}  // namespace qq
