/*
 * Keeps the source text, its scan and the resulting detections in step. Setters change their own
 * fields and call publish(), which compares the inputs with remembered keys, starts or cancels
 * work, rebuilds the visible list and only then emits signals. A scan begins by copying the source
 * to the scanned text; detections are active only while the two are equal and not empty.
 * Background results return through startDetectionScan() and count only if their generation is
 * still the latest. Raw detections stay separate from the user's choices, so a choice can be
 * applied or dropped without scanning again.
 */
#include "ui/scan_model.h"

#include <algorithm>

#include <QTime>

#include "engine/make_id.h"
#include "engine/scan.h"
#include "engine/whitespace.h"
#include "review/readiness.h"

namespace qq {

namespace {

// The wall-clock time of a scan as the scan status shows it.
std::u16string clockTime() {
  return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdU16String();
}

}  // namespace

std::vector<Entity> applyToggles(std::vector<Entity> entities,
                                 const std::map<std::u16string, bool>& overrides) {
  if (overrides.empty()) return entities;
  for (Entity& e : entities) {
    const auto it = overrides.find(e.id);
    if (it != overrides.end()) e.enabled = it->second;
  }
  return entities;
}

ScanModel::ScanModel(std::chrono::milliseconds scanDelay, WorkerPool& pool, QObject* parent)
    : QObject(parent), scanDelay_(scanDelay), scans_(*this, pool) {
  scanTimer_.setSingleShot(true);
  connect(&scanTimer_, &QTimer::timeout, this, [this] { scanNow(); });
  // Fills the keys and derived values for the empty text, so later calls have something to compare
  // with.
  publish(0);
}

std::u16string ScanModel::selectedText() const {
  const std::size_t size = sourceText_.size();
  // A new source does not reset the selection, so it may reach past the text: with 10 characters,
  // 4 to 15 gives the 6 characters from 4.
  const std::size_t start = std::min(selection_.start, size);
  const std::size_t end = std::min(selection_.end, size);
  if (end <= start) return {};
  return sourceText_.substr(start, end - start);
}

std::u16string_view ScanModel::scanModeLabel() const {
  return qq::scanModeLabel(sourceText_.size());
}

bool ScanModel::setSource(std::u16string text) {
  // Read first, because takeSource() clears the marks.
  const bool hadMarks = !manualMarks_.empty();
  sourceReplacedUndoably_ = false;
  publish(takeSource(std::move(text)));
  return hadMarks;
}

unsigned ScanModel::takeSource(std::u16string text) {
  unsigned changes = kSource;
  sourceText_ = std::move(text);
  manualMarks_.clear();
  if (!toggleOverrides_.empty()) {
    toggleOverrides_.clear();
    changes |= kDetections;
  }
  if (selectedEntityId_) {
    selectedEntityId_.reset();
    changes |= kSelectedEntity;
  }
  return changes;
}

bool ScanModel::scanNow() {
  // Only records the text as scanned; publish() starts the detection scan if its key changed.
  // Scanning the same text with the same inputs again just renews the time.
  publish(markScanned());
  return !isBlank(sourceText_);
}

unsigned ScanModel::markScanned() {
  if (isBlank(sourceText_)) {
    scannedText_.clear();
    scanState_ = ScanState::Idle;
    lastScanTime_.reset();
  } else {
    scannedText_ = sourceText_;
    scanState_ = ScanState::Current;
    lastScanTime_ = clockTime();
  }
  return kScanStatus;
}

void ScanModel::setScannedSource(std::u16string text, ScanOutcome scan, const ScanInputs& used) {
  sourceReplacedUndoably_ = true;
  unsigned changes = takeSource(std::move(text)) | markScanned();
  // Marks need no comparison: takeSource() has just cleared them, which is why the key below has
  // an empty list.
  const bool sameInputs = used.profile == profile_ && used.rules == rules_ &&
                          used.options.thorough == options_.thorough &&
                          used.options.phoneRegions == options_.phoneRegions;
  if (sameInputs && !scannedText_.empty()) {
    // Taken as the finished scan of this text, so no second scan starts and every view draws
    // the text once, with its detections.
    detectionKey_ = DetectionKey{true, scannedText_, profile_, rules_, {}, options_};
    // A scan still running now has an outdated generation, so its result cannot replace these
    // detections.
    ++detectionGeneration_;
    detectionScanWanted_ = false;
    raw_.entities = std::move(scan.entities);
    raw_.incompleteRuleIds = std::move(scan.incompleteRuleIds);
    raw_.ready = true;
    // Makes updateEntities() rebuild the list, since reconcileDetections() will find its key
    // already matching and report nothing.
    ++raw_.revision;
    changes |= kDetections;
  }
  publish(changes);
}

void ScanModel::setProfile(Profile profile) {
  if (profile == profile_) return;
  profile_ = profile;
  // The profile is part of the detection key, so a current text is scanned again at once, without
  // the delay.
  publish(kProfile);
}

void ScanModel::setSelection(TextSelection selection) {
  if (selection == selection_) return;
  selection_ = selection;
  publish(kSelection);
}

bool ScanModel::markSelection() {
  if (selection_.end <= selection_.start || isBlank(selectedText())) return false;
  manualMarks_.push_back(ManualMark{makeId(u"manual"), static_cast<std::int64_t>(selection_.start),
                                    static_cast<std::int64_t>(selection_.end), u"CUSTOM"});
  publish(0);
  return true;
}

void ScanModel::selectEntity(std::optional<std::u16string> entityId) {
  if (entityId == selectedEntityId_) return;
  selectedEntityId_ = std::move(entityId);
  publish(kSelectedEntity);
}

void ScanModel::toggleEntity(const std::u16string& entityId) {
  for (const Entity& e : entities_) {
    if (e.id == entityId) {
      // The flag read here already includes earlier choices, so repeated calls alternate: a
      // detection that starts on is stored as false, then as true.
      toggleOverrides_[entityId] = !e.enabled;
      publish(0);
      return;
    }
  }
}

void ScanModel::setCategoryEnabled(Category category, bool enabled) {
  for (const Entity& e : entities_) {
    // Choices are stored per detection, so one that appears later under a new id keeps its own
    // flag.
    if (e.category == category) toggleOverrides_[e.id] = enabled;
  }
  publish(0);
}

void ScanModel::setRules(std::vector<CustomRule> rules) {
  rules_ = std::move(rules);
  // No change bit is needed: the keys notice different rules, and equal ones start nothing.
  publish(0);
}

void ScanModel::setOptions(ScanOptions options) {
  options_ = std::move(options);
  publish(0);
}

void ScanModel::publish(unsigned changes) {
  // The order matters: this step can empty the scanned text that the next one reads, and that one
  // can replace the raw detections that the last one reads.
  changes |= reevaluateAutoScan();
  changes |= reconcileDetections();
  changes |= updateEntities();
  // Listeners see the whole new state, whichever signal they hear first.
  if (changes & kSource) emit sourceChanged();
  if (changes & kSelection) emit selectionChanged();
  if (changes & kScanStatus) emit scanStatusChanged();
  if (changes & kProfile) emit profileChanged();
  if (changes & kDetections) emit detectionsChanged();
  if (changes & kSelectedEntity) emit selectedEntityChanged();
}

unsigned ScanModel::reevaluateAutoScan() {
  unsigned changes = 0;
  // Runs again after its own changes (an emptied source empties the scanned text) until the
  // watched values settle.
  for (;;) {
    // Emptying a source scanned as "abc" takes three passes: the first clears the scanned text,
    // the second records that the scan is current again, and the third finds nothing changed and
    // returns.
    const bool current = scanIsCurrent();
    if (autoScanKey_ && autoScanKey_->scanIsCurrent == current &&
        autoScanKey_->profile == profile_ && autoScanKey_->source == sourceText_ &&
        autoScanKey_->rules == rules_ && autoScanKey_->marks == manualMarks_) {
      return changes;
    }
    if (!autoScanKey_ || autoScanKey_->scanIsCurrent != current) changes |= kScanStatus;
    autoScanKey_ = AutoScanKey{sourceText_, rules_, manualMarks_, profile_, current};
    // Each change of a watched value restarts the delay, so steady typing postpones the scan.
    scanTimer_.stop();
    const ScanState before = scanState_;
    if (sourceText_.empty()) {
      if (!scannedText_.empty() || lastScanTime_) changes |= kScanStatus;
      scannedText_.clear();
      scanState_ = ScanState::Idle;
      lastScanTime_.reset();
    } else if (!canAutoScan(sourceText_.size())) {
      // Too long for automatic scans: an edited text stays stale until a scan is asked for.
      scanState_ = current ? ScanState::Current : ScanState::Stale;
    } else {
      scanState_ = current ? ScanState::Current : ScanState::Pending;
      scanTimer_.start(scanDelay_);
    }
    if (scanState_ != before) changes |= kScanStatus;
  }
}

unsigned ScanModel::reconcileDetections() {
  // While inactive, the key holds an empty text. The first edit after a scan clears the
  // detections, and further typing matches the key and costs nothing.
  const bool active = !scannedText_.empty() && scanIsCurrent();
  if (detectionKey_ && detectionKey_->active == active && detectionKey_->profile == profile_ &&
      detectionKey_->rules == rules_ && detectionKey_->marks == manualMarks_ &&
      detectionKey_->options.thorough == options_.thorough &&
      detectionKey_->options.phoneRegions == options_.phoneRegions &&
      detectionKey_->text == (active ? scannedText_ : std::u16string())) {
    return 0;
  }
  // Read before the reset below. A scan still pending counts too, because listeners must learn
  // that it is no longer awaited.
  const bool hadDetections = !raw_.entities.empty() || !raw_.ready;
  detectionKey_ = DetectionKey{
      active, active ? scannedText_ : std::u16string(), profile_, rules_, manualMarks_, options_};
  ++detectionGeneration_;
  raw_.entities.clear();
  raw_.incompleteRuleIds.clear();
  // With no active scan there is nothing to wait for, so an empty list counts as ready.
  raw_.ready = !active;
  if (!active) {
    detectionScanWanted_ = false;
    // Nothing to show before or after: the list stays as it is.
    if (!hadDetections) return 0;
  } else if (detectionScanRunning_) {
    // Only a flag, so several changes during one scan lead to a single follow-up with the latest
    // key.
    detectionScanWanted_ = true;
  } else {
    startDetectionScan();
  }
  ++raw_.revision;
  return kDetections;
}

void ScanModel::startDetectionScan() {
  detectionScanRunning_ = true;
  // Compared when the result arrives: if generation 5 is running and two changes raise it to 7,
  // result 5 is dropped and one new scan runs for 7.
  const std::uint64_t generation = detectionGeneration_;
  scans_.run(
      [key = *detectionKey_](const auto&) {
        // The worker has its own copy of the key, since the member may be replaced meanwhile.
        return scanTextOutcome(key.text, key.profile, key.rules, key.marks, key.options);
      },
      [this, generation](ScanOutcome outcome) {
        detectionScanRunning_ = false;
        if (generation == detectionGeneration_) {
          raw_.entities = std::move(outcome.entities);
          raw_.incompleteRuleIds = std::move(outcome.incompleteRuleIds);
          ++raw_.revision;
          raw_.ready = true;
          publish(kDetections);
        } else if (detectionScanWanted_) {
          detectionScanWanted_ = false;
          startDetectionScan();
        }
      });
}

unsigned ScanModel::updateEntities() {
  if (entitiesRawRevision_ == raw_.revision && entitiesToggles_ == toggleOverrides_) return 0;
  if (entitiesRawRevision_ == raw_.revision) {
    // Only the choices changed: flip flags in place instead of copying every entity again.
    for (std::size_t i = 0; i < entities_.size(); ++i) {
      // The same revision means both lists have the same detections in the same order, so the
      // index pairs them. Without a choice, the flag returns to the scan's own value.
      const auto it = toggleOverrides_.find(entities_[i].id);
      entities_[i].enabled = it != toggleOverrides_.end() ? it->second : raw_.entities[i].enabled;
    }
  } else {
    entitiesRawRevision_ = raw_.revision;
    // Works on a copy, leaving the scan's own flags in the raw list for when choices are dropped.
    entities_ = applyToggles(raw_.entities, toggleOverrides_);
  }
  entitiesToggles_ = toggleOverrides_;
  ++entitiesRevision_;
  // The summary and counts depend on the flags, so they are redone after either path.
  summary_ = summarizeCategories(entities_);
  enabledCount_ = 0;
  enabledHighRiskCount_ = 0;
  for (const Entity& e : entities_) {
    if (!e.enabled) continue;
    ++enabledCount_;
    // Counted among the enabled only: with three enabled, one of them high risk, the counts are 3
    // and 1.
    if (e.risk == Risk::High) ++enabledHighRiskCount_;
  }
  return kDetections;
}

}  // namespace qq
