/*
 * Stores the cleaned text, the AI reply and the restored text, and brings what depends on them up
 * to date. The text setters store their value first and then hand publish() the bits of what
 * changed. publish() refreshes the preview, the copy flags and the readiness review in that order,
 * adds their bits and emits the signals last. Changes in the scan, the settings or the
 * conversation enter by the same path, through connections made in the constructor.
 */
#include "ui/cleaning_model.h"

#include "engine/redaction.h"
#include "engine/scan.h"
#include "engine/whitespace.h"
#include "ui/conversation_model.h"
#include "ui/privacy_model.h"
#include "ui/scan_model.h"

namespace qq {

// Keeps references to the three models without owning them, so they must outlive this object.
CleaningModel::CleaningModel(const ScanModel& scan, const PrivacyModel& privacy,
                             const ConversationModel& conversations, QObject* parent)
    : QObject(parent), scan_(scan), privacy_(privacy), conversations_(conversations) {
  // No bit is passed because none of the texts held here changed; publish() finds out from its
  // keys whether the preview or the review is affected.
  const auto inputsChanged = [this] { publish(0); };
  connect(&scan_, &ScanModel::sourceChanged, this, inputsChanged);
  connect(&scan_, &ScanModel::scanStatusChanged, this, inputsChanged);
  connect(&scan_, &ScanModel::detectionsChanged, this, inputsChanged);
  connect(&privacy_, &PrivacyModel::settingsChanged, this, inputsChanged);
  // The mapping needs its bit set here: publish() adds preview and readiness bits itself, but not
  // this one.
  connect(&conversations_, &ConversationModel::currentChanged, this,
          [this] { publish(kMappings); });
  publish(0);
}

const std::vector<MappingEntry>& CleaningModel::mappings() const {
  return conversations_.mappings();
}

void CleaningModel::setCleaned(std::u16string cleanedText) {
  cleanedText_ = std::move(cleanedText);
  // With the flag off, the text can be copied only while it equals the current preview.
  cleanedTextWasEdited_ = false;
  publish(kCleanedText);
}

void CleaningModel::editCleanedText(std::u16string text) {
  cleanedText_ = std::move(text);
  // Set even when the new text equals the old one. It keeps the text copyable after it departs
  // from the preview.
  cleanedTextWasEdited_ = true;
  publish(kCleanedText);
}

void CleaningModel::clearCleanedText() {
  // The flag is tested too, because a user who deletes the whole text leaves it empty but still
  // marked as edited.
  if (cleanedText_.empty() && !cleanedTextWasEdited_) return;
  cleanedText_.clear();
  cleanedTextWasEdited_ = false;
  publish(kCleanedText);
}

void CleaningModel::editAiReply(std::u16string text) {
  aiReply_ = std::move(text);
  publish(kAiReply);
}

CleaningModel::RestoreOutcome CleaningModel::restoreReply() {
  // The qualifier is needed: inside this method the plain name finds the member, not the engine's
  // function.
  ReplyRestore restored = qq::restoreReply(
      aiReply_, mappings(),
      ReplyRestoreOptions{.variants = privacy_.settings().restoreAlteredPlaceholders});
  restoredText_ = std::move(restored.text);
  // The text now lives in restoredText_ alone. A moved-from string has unspecified content, so it
  // is emptied before the rest is kept as the findings.
  restored.text.clear();
  restoration_ = std::move(restored);
  publish(kRestoredText);
  // Tested after publishing, so the restored text and findings are set even without a mapping.
  // From here the first match wins: one restored value and two unknown placeholders give Restored,
  // while ambiguous ones alone give OnlyUnknown.
  if (mappings().empty()) return RestoreOutcome::NoMapping;
  if (!restoration_->restored.empty()) return RestoreOutcome::Restored;
  return restoration_->unknown.empty() && restoration_->ambiguous.empty()
             ? RestoreOutcome::NoPlaceholders
             : RestoreOutcome::OnlyUnknown;
}

void CleaningModel::clearRestoredText() {
  if (restoredText_.empty() && !restoration_) return;
  restoredText_.clear();
  restoration_.reset();
  publish(kRestoredText);
}

void CleaningModel::clearReply() {
  unsigned changes = 0;
  // What changed is recorded before the clearing, which would erase the evidence. A restore of an
  // empty reply can leave findings beside an empty text, so both are checked.
  if (!aiReply_.empty()) changes |= kAiReply;
  if (!restoredText_.empty() || restoration_) changes |= kRestoredText;
  aiReply_.clear();
  restoredText_.clear();
  restoration_.reset();
  if (changes != 0) publish(changes);
}

void CleaningModel::setCleanRefused(bool refused) {
  if (refused == cleanRefused_) return;
  // Bypasses publish() because no derived value depends on this flag.
  cleanRefused_ = refused;
  emit cleanRefusedChanged();
}

void CleaningModel::clearAll() {
  cleanedText_.clear();
  cleanedTextWasEdited_ = false;
  aiReply_.clear();
  restoredText_.clear();
  restoration_.reset();
  // Signals all three texts even if they were already empty, unlike the single clear methods.
  publish(kCleanedText | kAiReply | kRestoredText);
}

// The order matters: the copy flags compare against the new preview, and the review reads the new
// flags. Emitting last lets a slot that calls any getter see values that belong together.
void CleaningModel::publish(unsigned changes) {
  changes |= updatePreview();
  const bool wasCurrent = cleanedTextIsCurrent_;
  const bool couldCopy = canCopy_;
  cleanedTextIsCurrent_ = !cleanedText_.empty() && cleanedPreview_.has_value() &&
                          cleanedText_ == cleanedPreview_->cleanedText;
  // If the text is "A" and the preview now gives "B", copying is allowed only if the user edited
  // "A" by hand; an empty text can never be copied.
  canCopy_ = !cleanedText_.empty() && (cleanedTextIsCurrent_ || cleanedTextWasEdited_);
  // These flags share the readiness signal, so it is raised even when the review's own result
  // stays the same.
  if (wasCurrent != cleanedTextIsCurrent_ || couldCopy != canCopy_) changes |= kReadiness;
  changes |= updateReadiness();
  if (changes & kCleanedText) emit cleanedTextChanged();
  if (changes & kAiReply) emit aiReplyChanged();
  if (changes & kRestoredText) emit restoredTextChanged();
  if (changes & kMappings) emit mappingsChanged();
  if (changes & kPreview) emit previewChanged();
  if (changes & kReadiness) emit readinessChanged();
}

// Returns kPreview when the preview was rebuilt and 0 when its key is unchanged.
unsigned CleaningModel::updatePreview() {
  // While the scan is not current the detections are empty, so the text they were computed
  // from is the source text whenever the preview is active.
  const PreviewKey key{scan_.entitiesRevision(), conversations_.revision(), privacy_.settings(),
                       scan_.scanUsable() && !isBlank(scan_.sourceText())};
  if (previewKey_ == key) return 0;
  previewKey_ = key;
  // Part of the readiness key, so every rebuilt preview also leads to a new review.
  ++previewRevision_;
  if (key.active) {
    cleanedPreview_ =
        redactText(scan_.sourceText(), scan_.entities(), privacy_.settings(), mappings());
    // The preview already planned every placeholder; planning again would double the cost.
    placeholderPreview_.clear();
    // Each returned entity must carry a placeholder, as it is dereferenced unchecked. The end hint
    // makes insertion cheap when ids arrive in ascending order; other orders still work.
    for (const Entity& e : cleanedPreview_->redactedEntities)
      placeholderPreview_.emplace_hint(placeholderPreview_.end(), e.id, *e.placeholder);
  } else {
    cleanedPreview_.reset();
    // Without an active preview there is no cleaned text, but whatever detections the scan holds
    // still get placeholders.
    placeholderPreview_ = placeholdersById(scan_.entities(), privacy_.settings(), mappings());
  }
  return kPreview;
}

// cleanedTextIsCurrent_ is not in the key because it follows from the preview and the cleaned
// text, which are. The two long texts are compared last, after the cheap fields have had their
// chance to differ.
unsigned CleaningModel::updateReadiness() {
  const bool scanUsable = scan_.scanUsable();
  const Settings& settings = privacy_.settings();
  // Counted as zero while the scan is unusable, so a change in the rule list alone then causes no
  // review.
  const std::size_t incompleteRules = scanUsable ? scan_.incompleteRuleIds().size() : 0;
  // Comparing first avoids copying two large texts on every change.
  if (readinessKey_ && readinessKey_->previewRevision == previewRevision_ &&
      readinessKey_->incompleteRuleCount == incompleteRules &&
      readinessKey_->scanUsable == scanUsable &&
      readinessKey_->cleanedTextWasEdited == cleanedTextWasEdited_ &&
      readinessKey_->mappingCount == mappings().size() &&
      readinessKey_->localOnlyMode == settings.localOnlyMode &&
      readinessKey_->sourceText == scan_.sourceText() &&
      readinessKey_->cleanedText == cleanedText_) {
    return 0;
  }
  readinessKey_ = ReadinessKey{
      previewRevision_,      scanUsable,        scan_.sourceText(),     cleanedText_,
      cleanedTextWasEdited_, mappings().size(), settings.localOnlyMode, incompleteRules};
  // The review counts detections by state and risk only, so it gets them without their texts:
  // copying thousands of values would cost more than the review itself.
  const std::vector<Entity>& entities = scan_.entities();
  std::vector<Entity> counted(entities.size());
  for (std::size_t i = 0; i < entities.size(); ++i) {
    counted[i].enabled = entities[i].enabled;
    counted[i].risk = entities[i].risk;
  }
  ReadinessResult readiness = reviewReadiness(ReadinessInput{
      .sourceText = scan_.sourceText(),
      .scanIsCurrent = scanUsable,
      .entities = std::move(counted),
      .cleanedText = cleanedText_,
      .cleanedTextIsCurrent = cleanedTextIsCurrent_,
      .cleanedTextWasEdited = cleanedTextWasEdited_,
      .mappingCount = mappings().size(),
      .localOnlyMode = settings.localOnlyMode,
      .incompleteRuleCount = incompleteRules,
  });
  // Different inputs often give the same review, for example after a small edit of the text;
  // listeners then hear nothing from here.
  if (readiness == readiness_) return 0;
  readiness_ = std::move(readiness);
  return kReadiness;
}

}  // namespace qq
