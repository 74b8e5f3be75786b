#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "engine/entity.h"
#include "engine/reply_restore.h"
#include "review/readiness.h"

namespace qq {

class ConversationModel;
class ScanModel;
class PrivacyModel;

// The cleaned prompt, the AI reply and the restored text, and what follows from the scan and
// the current conversation's mapping: the preview of the cleaned text, each detection's
// placeholder and the readiness review. Each is recomputed only when its own inputs changed, so
// typing elsewhere never redoes the redaction of a large source.
class CleaningModel : public QObject {
  Q_OBJECT

 public:
  CleaningModel(const ScanModel& scan, const PrivacyModel& privacy,
                const ConversationModel& conversations, QObject* parent = nullptr);

  const std::u16string& cleanedText() const { return cleanedText_; }
  bool cleanedTextWasEdited() const { return cleanedTextWasEdited_; }
  const std::u16string& aiReply() const { return aiReply_; }
  const std::u16string& restoredText() const { return restoredText_; }
  // The current conversation's mapping.
  const std::vector<MappingEntry>& mappings() const;
  // What the last restore found, per placeholder (its text is restoredText()); nothing before
  // a restore or once the reply or the restored text is cleared.
  const std::optional<ReplyRestore>& restoration() const { return restoration_; }

  const std::map<std::u16string, std::u16string>& placeholderPreview() const {
    return placeholderPreview_;
  }
  // The source cleaned with the enabled detections against the current mapping, while the scan
  // is usable.
  const std::optional<RedactionResult>& cleanedPreview() const { return cleanedPreview_; }
  bool cleanedTextIsCurrent() const { return cleanedTextIsCurrent_; }
  bool canCopy() const { return canCopy_; }
  const ReadinessResult& readiness() const { return readiness_; }
  // Clean & Copy was pressed before the scan was current, so nothing was copied; shown beside
  // the button until the user acts again.
  bool cleanRefused() const { return cleanRefused_; }

  // A cleaning finished (or a saved or batch result was opened): its text.
  void setCleaned(std::u16string cleanedText);
  void editCleanedText(std::u16string text);
  void clearCleanedText();
  void editAiReply(std::u16string text);
  enum class RestoreOutcome {
    NoMapping,    // nothing to restore from
    Restored,     // at least one value was put back
    OnlyUnknown,  // placeholders, none of them in the mapping
    NoPlaceholders,
  };
  // Puts the originals back into the reply, from altered placeholders too unless the setting
  // says exact only.
  RestoreOutcome restoreReply();
  void clearRestoredText();
  void clearReply();
  // The cleaned text and everything of the reply.
  void clearAll();
  void setCleanRefused(bool refused);

 signals:
  void cleanedTextChanged();
  void aiReplyChanged();
  void restoredTextChanged();
  void mappingsChanged();
  // The cleaned preview and the placeholders of the detections.
  void previewChanged();
  // The readiness review, whether the cleaned text is current and whether it can be copied.
  void readinessChanged();
  void cleanRefusedChanged();

 private:
  enum Change : unsigned {
    kCleanedText = 1u << 0,
    kAiReply = 1u << 1,
    kRestoredText = 1u << 2,
    kMappings = 1u << 3,
    kPreview = 1u << 4,
    kReadiness = 1u << 5,
  };
  struct PreviewKey {
    std::uint64_t entitiesRevision = 0;
    std::uint64_t mappingRevision = 0;
    Settings settings;
    bool active = false;
    bool operator==(const PreviewKey&) const = default;
  };
  struct ReadinessKey {
    std::uint64_t previewRevision = 0;
    bool scanUsable = false;
    std::u16string sourceText;
    std::u16string cleanedText;
    bool cleanedTextWasEdited = false;
    std::size_t mappingCount = 0;
    bool localOnlyMode = true;
    std::size_t incompleteRuleCount = 0;
  };

  void publish(unsigned changes);
  unsigned updatePreview();
  unsigned updateReadiness();

  const ScanModel& scan_;
  const PrivacyModel& privacy_;
  const ConversationModel& conversations_;
  std::u16string cleanedText_;
  bool cleanedTextWasEdited_ = false;
  std::u16string aiReply_;
  std::u16string restoredText_;
  std::optional<ReplyRestore> restoration_;

  std::optional<PreviewKey> previewKey_;
  std::uint64_t previewRevision_ = 0;
  std::map<std::u16string, std::u16string> placeholderPreview_;
  std::optional<RedactionResult> cleanedPreview_;
  bool cleanedTextIsCurrent_ = false;
  bool canCopy_ = false;
  bool cleanRefused_ = false;
  std::optional<ReadinessKey> readinessKey_;
  ReadinessResult readiness_;
};

}  // namespace qq
