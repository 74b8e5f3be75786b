/*
 * Computes everything shown from the workspace state in layers: detections with the user's
 * toggles, then the preview, the copy and export flags, and the readiness review. A layer keeps
 * the key of its last inputs and returns early when it is unchanged. The first two also raise a
 * revision that is part of the next layer's key, so a change travels downwards without comparing
 * whole lists. Two free functions apply toggles and cut out the selection.
 */
#include "ui/derivation.h"

#include <algorithm>

#include "engine/redaction.h"
#include "engine/scan.h"
#include "engine/whitespace.h"

namespace qq {

std::vector<Entity> applyToggles(std::vector<Entity> entities,
                                 const std::map<std::u16string, bool>& overrides) {
  if (overrides.empty()) return entities;
  for (Entity& e : entities) {
    const auto it = overrides.find(e.id);
    // Overrides whose id matches no entity are ignored, so choices for detections that have gone
    // do no harm.
    if (it != overrides.end()) e.enabled = it->second;
  }
  return entities;
}

std::u16string selectedText(const WorkspaceState& state) {
  const std::size_t size = state.sourceText.size();
  const std::size_t start = std::min(state.selection.start, size);
  const std::size_t end = std::min(state.selection.end, size);
  // In a text of 10 units, a selection from 4 to 50 gives units 4 to 9. One from 12 to 20 clamps
  // to 10 and 10 and gives nothing, as does a reversed one.
  if (end <= start) return {};
  return state.sourceText.substr(start, end - start);
}

// The calls must keep this order: the preview needs the new entities and both scan flags, and the
// review needs cleanedTextIsCurrent_ from the new preview.
void Derivation::update(const WorkspaceState& state, const RawDetections& raw) {
  scanIsCurrent_ = state.scannedText == state.sourceText;
  detectionsReady_ = raw.ready;
  updateEntities(state, raw);
  updatePreview(state);

  const bool scanUsable = scanIsCurrent_ && detectionsReady_;
  cleanedTextIsCurrent_ = !state.cleanedText.empty() && cleanedPreview_.has_value() &&
                          state.cleanedText == cleanedPreview_->cleanedText;
  canCopy_ = !state.cleanedText.empty() && (cleanedTextIsCurrent_ || state.cleanedTextWasEdited);
  // One detection is enough, even a disabled one.
  canExportReport_ = scanUsable && !entities_.empty();
  updateReadiness(state);
}

void Derivation::updateEntities(const WorkspaceState& state, const RawDetections& raw) {
  if (entitiesRawRevision_ == raw.revision && entitiesToggles_ == state.toggleOverrides) return;
  // Relies on entities_ and raw.entities having the same length and order, which holds only if the
  // revision changes with every replacement of the list.
  if (entitiesRawRevision_ == raw.revision) {
    // Only the toggles changed: flip flags in place instead of copying every entity again.
    for (std::size_t i = 0; i < entities_.size(); ++i) {
      const auto it = state.toggleOverrides.find(entities_[i].id);
      // A removed override falls back to the scan's own flag: a detection found enabled, switched
      // off and then released is enabled again.
      entities_[i].enabled =
          it != state.toggleOverrides.end() ? it->second : raw.entities[i].enabled;
    }
  } else {
    entitiesRawRevision_ = raw.revision;
    entities_ = applyToggles(raw.entities, state.toggleOverrides);
  }
  entitiesToggles_ = state.toggleOverrides;
  // Stands for the whole entity list in the preview key, so it must rise for toggles as well as
  // for new scans.
  ++entitiesRevision_;
  summary_ = summarizeCategories(entities_);
  enabledCount_ = 0;
  enabledHighRiskCount_ = 0;
  for (const Entity& e : entities_) {
    // Disabled detections count in neither total: two enabled ones, one of them high risk, and a
    // disabled high-risk one give 2 and 1.
    if (!e.enabled) continue;
    ++enabledCount_;
    if (e.risk == Risk::High) ++enabledHighRiskCount_;
  }
}

void Derivation::updatePreview(const WorkspaceState& state) {
  // While the scan is not current the detections are empty, so the text they were computed
  // from is the source text whenever the preview is active.
  const PreviewKey key{entitiesRevision_, state.settings,
                       scanIsCurrent_ && detectionsReady_ && !isBlank(state.sourceText)};
  // Typing in the cleaned text leaves this key equal, so the source is not redacted again.
  if (previewKey_ == key) return;
  previewKey_ = key;
  ++previewRevision_;
  if (key.active) {
    cleanedPreview_ = redactText(state.sourceText, entities_, state.settings);
    // The preview already planned every placeholder; planning again would double the cost.
    placeholderPreview_.clear();
    // Needs a placeholder on every redacted entity. If an id occurred twice, the first placeholder
    // would stay.
    for (const Entity& e : cleanedPreview_->redactedEntities)
      placeholderPreview_.emplace_hint(placeholderPreview_.end(), e.id, *e.placeholder);
  } else {
    cleanedPreview_.reset();
    // Covers a blank source or an unfinished scan: no cleaned text, but placeholders for the
    // entities at hand.
    placeholderPreview_ = placeholdersById(entities_, state.settings);
  }
}

// The detections are represented in the key by the preview revision, which rises with every entity
// change. The mapping enters by its size alone, as the review receives only the count.
void Derivation::updateReadiness(const WorkspaceState& state) {
  const bool scanUsable = scanIsCurrent_ && detectionsReady_;
  // Comparing first avoids copying two large texts on every change.
  if (readinessKey_ && readinessKey_->previewRevision == previewRevision_ &&
      readinessKey_->scanUsable == scanUsable &&
      readinessKey_->cleanedTextWasEdited == state.cleanedTextWasEdited &&
      readinessKey_->mappingCount == state.mappings.size() &&
      readinessKey_->localOnlyMode == state.settings.localOnlyMode &&
      readinessKey_->sourceText == state.sourceText &&
      readinessKey_->cleanedText == state.cleanedText) {
    return;
  }
  readinessKey_ = ReadinessKey{previewRevision_,
                               scanUsable,
                               state.sourceText,
                               state.cleanedText,
                               state.cleanedTextWasEdited,
                               state.mappings.size(),
                               state.settings.localOnlyMode};
  // The review counts detections by state and risk only, so it gets them without their texts:
  // copying thousands of values would cost more than the review itself.
  std::vector<Entity> counted(entities_.size());
  for (std::size_t i = 0; i < entities_.size(); ++i) {
    counted[i].enabled = entities_[i].enabled;
    counted[i].risk = entities_[i].risk;
  }
  readiness_ = reviewReadiness(ReadinessInput{
      .sourceText = state.sourceText,
      .scanIsCurrent = scanUsable,
      .entities = std::move(counted),
      .cleanedText = state.cleanedText,
      .cleanedTextIsCurrent = cleanedTextIsCurrent_,
      .cleanedTextWasEdited = state.cleanedTextWasEdited,
      .mappingCount = state.mappings.size(),
      .localOnlyMode = state.settings.localOnlyMode,
  });
}

}  // namespace qq
