#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "review/readiness.h"
#include "ui/workspace_state.h"

namespace qq {

// The scan result of the scanned text as the workspace last received it.
struct RawDetections {
  std::vector<Entity> entities;
  std::uint64_t revision = 0;  // changes whenever the list is replaced
  bool ready = true;           // false while the scan of the current text is still running
};

// The raw detections with each enabled flag replaced by the user's choice, where there is one.
std::vector<Entity> applyToggles(std::vector<Entity> entities,
                                 const std::map<std::u16string, bool>& overrides);

// The source text between the selection's ends, clamped to the text.
std::u16string selectedText(const WorkspaceState& state);

// The values computed from the state. Each layer is recomputed only when its own inputs
// changed, so typing elsewhere never redoes the redaction of a large source.
class Derivation {
 public:
  void update(const WorkspaceState& state, const RawDetections& raw);

  bool scanIsCurrent() const { return scanIsCurrent_; }
  bool detectionsReady() const { return detectionsReady_; }
  const std::vector<Entity>& entities() const { return entities_; }
  const std::vector<CategorySummary>& summary() const { return summary_; }
  const std::map<std::u16string, std::u16string>& placeholderPreview() const {
    return placeholderPreview_;
  }
  const std::optional<RedactionResult>& cleanedPreview() const { return cleanedPreview_; }
  std::size_t enabledCount() const { return enabledCount_; }
  std::size_t enabledHighRiskCount() const { return enabledHighRiskCount_; }
  bool cleanedTextIsCurrent() const { return cleanedTextIsCurrent_; }
  bool canCopy() const { return canCopy_; }
  bool canExportReport() const { return canExportReport_; }
  const ReadinessResult& readiness() const { return readiness_; }

 private:
  void updateEntities(const WorkspaceState& state, const RawDetections& raw);
  void updatePreview(const WorkspaceState& state);
  void updateReadiness(const WorkspaceState& state);

  bool scanIsCurrent_ = true;
  bool detectionsReady_ = true;

  std::optional<std::uint64_t> entitiesRawRevision_;
  std::map<std::u16string, bool> entitiesToggles_;
  std::uint64_t entitiesRevision_ = 0;
  std::vector<Entity> entities_;
  std::vector<CategorySummary> summary_;
  std::size_t enabledCount_ = 0;
  std::size_t enabledHighRiskCount_ = 0;

  struct PreviewKey {
    std::uint64_t entitiesRevision = 0;
    Settings settings;
    bool active = false;
    bool operator==(const PreviewKey&) const = default;
  };
  std::optional<PreviewKey> previewKey_;
  std::uint64_t previewRevision_ = 0;
  std::map<std::u16string, std::u16string> placeholderPreview_;
  std::optional<RedactionResult> cleanedPreview_;

  bool cleanedTextIsCurrent_ = false;
  bool canCopy_ = false;
  bool canExportReport_ = false;

  struct ReadinessKey {
    std::uint64_t previewRevision = 0;
    bool scanUsable = false;
    std::u16string sourceText;
    std::u16string cleanedText;
    bool cleanedTextWasEdited = false;
    std::size_t mappingCount = 0;
    bool localOnlyMode = true;
  };
  std::optional<ReadinessKey> readinessKey_;
  ReadinessResult readiness_;
};

}  // namespace qq
