#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QTimer>

#include "engine/entity.h"
#include "engine/scan.h"
#include "engine/scan_options.h"
#include "ui/background.h"
#include "ui/workspace_state.h"

namespace qq {

// The detections with each enabled flag replaced by the user's choice, where there is one.
std::vector<Entity> applyToggles(std::vector<Entity> entities,
                                 const std::map<std::u16string, bool>& overrides);

// What a scan of the source uses besides the text and the manual marks.
struct ScanInputs {
  Profile profile = Profile::Developer;
  std::vector<CustomRule> rules;
  ScanOptions options;
};

// The source text and its scan: what was scanned and when, the profile, manual marks, the
// detections with the user's on/off choices, the selection and the selected detection.
// Scans run on a background pool one at a time; the newest request wins. Typing schedules
// an automatic scan for texts up to the automatic-scan limit.
class ScanModel : public QObject {
  Q_OBJECT

 public:
  ScanModel(std::chrono::milliseconds scanDelay, WorkerPool& pool, QObject* parent = nullptr);

  const std::u16string& sourceText() const { return sourceText_; }
  // True when the current source came from setScannedSource (a quick clean): the editor keeps
  // the text it replaced in its undo history.
  bool sourceReplacedUndoably() const { return sourceReplacedUndoably_; }
  const std::u16string& scannedText() const { return scannedText_; }
  ScanState scanState() const { return scanState_; }
  const std::optional<std::u16string>& lastScanTime() const { return lastScanTime_; }
  Profile profile() const { return profile_; }
  const std::vector<ManualMark>& manualMarks() const { return manualMarks_; }
  const std::map<std::u16string, bool>& toggleOverrides() const { return toggleOverrides_; }
  const std::optional<std::u16string>& selectedEntityId() const { return selectedEntityId_; }
  TextSelection selection() const { return selection_; }
  // The source text between the selection's ends, clamped to the text.
  std::u16string selectedText() const;
  // "Auto scan", "Manual scan" or "Large manual scan" for the source's length.
  std::u16string_view scanModeLabel() const;

  bool scanIsCurrent() const { return scannedText_ == sourceText_; }
  // False while the scan of the current text is still running.
  bool detectionsReady() const { return raw_.ready; }
  bool scanUsable() const { return scanIsCurrent() && detectionsReady(); }
  // True while a scan runs whose result will change the detections.
  bool scanRunning() const { return !raw_.ready || scans_.inFlight() > 0; }
  // The detections with each enabled flag replaced by the user's choice, where there is one.
  const std::vector<Entity>& entities() const { return entities_; }
  // Changes whenever entities() changes, flags included.
  std::uint64_t entitiesRevision() const { return entitiesRevision_; }
  const std::vector<CategorySummary>& summary() const { return summary_; }
  // Custom rules that ran out of matching work on the scanned text; their later matches may be
  // missing from entities().
  const std::vector<std::u16string>& incompleteRuleIds() const { return raw_.incompleteRuleIds; }
  std::size_t enabledCount() const { return enabledCount_; }
  std::size_t enabledHighRiskCount() const { return enabledHighRiskCount_; }
  bool canExportReport() const { return scanUsable() && !entities_.empty(); }

  // A new source text: marks, choices and the selected detection belong to the old one.
  // Returns whether there were marks to drop.
  bool setSource(std::u16string text);
  // Scans the source now; false when it is blank and the scan was cleared instead.
  bool scanNow();
  // A new source already scanned elsewhere with these inputs: its detections are taken as they
  // are instead of scanning the text again, unless the inputs have changed since.
  void setScannedSource(std::u16string text, ScanOutcome scan, const ScanInputs& used);
  // What a scan of the source depends on besides the text.
  ScanInputs scanInputs() const { return {profile_, rules_, options_}; }
  void setProfile(Profile profile);
  void setSelection(TextSelection selection);
  // Marks the selected text as a custom finding; false when nothing is selected.
  bool markSelection();
  void selectEntity(std::optional<std::u16string> entityId);
  void toggleEntity(const std::u16string& entityId);
  void setCategoryEnabled(Category category, bool enabled);
  // What scans use besides the profile and the marks; a change scans again.
  void setRules(std::vector<CustomRule> rules);
  void setOptions(ScanOptions options);

 signals:
  void sourceChanged();
  void selectionChanged();
  // The scan state, the time of the last scan or whether the scan is current.
  void scanStatusChanged();
  void profileChanged();
  // The detections, their enabled flags or whether they are ready.
  void detectionsChanged();
  void selectedEntityChanged();

 private:
  enum Change : unsigned {
    kSource = 1u << 0,
    kSelection = 1u << 1,
    kScanStatus = 1u << 2,
    kProfile = 1u << 3,
    kDetections = 1u << 4,
    kSelectedEntity = 1u << 5,
  };
  struct AutoScanKey {
    std::u16string source;
    std::vector<CustomRule> rules;
    std::vector<ManualMark> marks;
    Profile profile = Profile::Developer;
    bool scanIsCurrent = false;
  };
  struct DetectionKey {
    bool active = false;
    std::u16string text;
    Profile profile = Profile::Developer;
    std::vector<CustomRule> rules;
    std::vector<ManualMark> marks;
    ScanOptions options;
  };
  struct RawDetections {
    std::vector<Entity> entities;
    std::vector<std::u16string> incompleteRuleIds;
    std::uint64_t revision = 0;  // changes whenever the list is replaced
    bool ready = true;
  };

  // The parts of setSource() and scanNow() that change state; each returns what changed.
  unsigned takeSource(std::u16string text);
  unsigned markScanned();
  // Brings the scan up to date with the inputs changed, then tells listeners what changed.
  void publish(unsigned changes);
  unsigned reevaluateAutoScan();
  unsigned reconcileDetections();
  void startDetectionScan();
  unsigned updateEntities();

  std::chrono::milliseconds scanDelay_;
  QTimer scanTimer_;
  std::u16string sourceText_;
  bool sourceReplacedUndoably_ = false;
  std::u16string scannedText_;
  ScanState scanState_ = ScanState::Idle;
  std::optional<std::u16string> lastScanTime_;
  Profile profile_ = Profile::Developer;
  std::vector<CustomRule> rules_;
  ScanOptions options_;
  std::vector<ManualMark> manualMarks_;
  std::map<std::u16string, bool> toggleOverrides_;
  std::optional<std::u16string> selectedEntityId_;
  TextSelection selection_;

  std::optional<AutoScanKey> autoScanKey_;
  std::optional<DetectionKey> detectionKey_;
  RawDetections raw_;
  std::uint64_t detectionGeneration_ = 0;
  bool detectionScanRunning_ = false;
  bool detectionScanWanted_ = false;

  std::optional<std::uint64_t> entitiesRawRevision_;
  std::map<std::u16string, bool> entitiesToggles_;
  std::uint64_t entitiesRevision_ = 0;
  std::vector<Entity> entities_;
  std::vector<CategorySummary> summary_;
  std::size_t enabledCount_ = 0;
  std::size_t enabledHighRiskCount_ = 0;

  BackgroundRunner scans_;
};

}  // namespace qq
