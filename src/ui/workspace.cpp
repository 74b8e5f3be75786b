#include "ui/workspace.h"

#include <algorithm>
#include <cctype>

#include <QLocale>
#include <QTime>

#include "engine/custom_rules.h"
#include "engine/make_id.h"
#include "engine/scan.h"
#include "engine/whitespace.h"
#include "review/readiness.h"
#include "storage/rule_store.h"
#include "storage/settings_store.h"
#include "ui/messages.h"

namespace qq {

Workspace::Workspace(KeyValueStore& store, WorkspacePlatform& platform, Options options,
                     QObject* parent)
    : QObject(parent), store_(store), platform_(platform), options_(options) {
  // One scan at a time keeps a second core free; newer requests wait and replace each other.
  scanPool_.setMaxThreadCount(1);
  workPool_.setMaxThreadCount(2);
  scanTimer_.setSingleShot(true);
  toastTimer_.setSingleShot(true);
  connect(&scanTimer_, &QTimer::timeout, this, [this] { runScan(false); });
  connect(&toastTimer_, &QTimer::timeout, this, [this] {
    state_.toast.clear();
    emit changed();
  });

  state_.language = store_.get(kLanguageKey) == "zh" ? Language::Zh : Language::En;
  StoredSettings stored = loadSettings(store_);
  state_.settings = stored.settings;
  settingsOtherFields_ = std::move(stored.otherFields);
  state_.rules = loadCustomRules(store_);
  state_.draft = newRule();
  persist();
  state_.savedSessionAvailable = hasSavedSession(store_);
  reevaluateAutoScan();
  reconcileDetections();
  derived_.update(state_, raw_);
}

Workspace::~Workspace() = default;

std::u16string Workspace::clockTime() {
  return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdU16String();
}

std::u16string_view Workspace::scanModeLabel() const {
  return qq::scanModeLabel(state_.sourceText.size());
}

std::u16string Workspace::selectedText() const {
  return qq::selectedText(state_);
}

std::u16string_view Workspace::documentLanguage() const {
  return state_.language == Language::Zh ? u"zh-CN" : u"en";
}

bool Workspace::busy() const {
  return !raw_.ready || scans_.inFlight() > 0 || work_.inFlight() > 0;
}

void Workspace::refresh() {
  reevaluateAutoScan();
  reconcileDetections();
  persist();
  derived_.update(state_, raw_);
  emit changed();
  if (raw_.ready && !deferred_.empty()) runDeferred();
}

void Workspace::reevaluateAutoScan() {
  // Runs again after its own changes (an emptied source empties the scanned text) until the
  // watched values settle.
  for (;;) {
    const bool current = state_.scannedText == state_.sourceText;
    if (autoScanKey_ && autoScanKey_->scanIsCurrent == current &&
        autoScanKey_->profile == state_.profile && autoScanKey_->source == state_.sourceText &&
        autoScanKey_->rules == state_.rules && autoScanKey_->marks == state_.manualMarks) {
      return;
    }
    autoScanKey_ =
        AutoScanKey{state_.sourceText, state_.rules, state_.manualMarks, state_.profile, current};
    scanTimer_.stop();
    if (state_.sourceText.empty()) {
      state_.scannedText.clear();
      state_.scanState = ScanState::Idle;
      state_.lastScanTime.reset();
    } else if (!canAutoScan(state_.sourceText.size())) {
      state_.scanState = current ? ScanState::Current : ScanState::Stale;
    } else {
      state_.scanState = current ? ScanState::Current : ScanState::Pending;
      scanTimer_.start(options_.scanDelay);
    }
  }
}

void Workspace::reconcileDetections() {
  const bool active = !state_.scannedText.empty() && state_.scannedText == state_.sourceText;
  if (detectionKey_ && detectionKey_->active == active &&
      detectionKey_->profile == state_.profile && detectionKey_->rules == state_.rules &&
      detectionKey_->marks == state_.manualMarks &&
      detectionKey_->options.thorough == state_.settings.thoroughDetection &&
      detectionKey_->text == (active ? state_.scannedText : std::u16string())) {
    return;
  }
  detectionKey_ = DetectionKey{active,
                               active ? state_.scannedText : std::u16string(),
                               state_.profile,
                               state_.rules,
                               state_.manualMarks,
                               scanOptions()};
  ++detectionGeneration_;
  ++raw_.revision;
  raw_.entities.clear();
  raw_.ready = !active;
  if (!active) {
    detectionScanWanted_ = false;
    return;
  }
  if (detectionScanRunning_) {
    detectionScanWanted_ = true;
  } else {
    startDetectionScan();
  }
}

void Workspace::startDetectionScan() {
  detectionScanRunning_ = true;
  const std::uint64_t generation = detectionGeneration_;
  scans_.run(
      [key = *detectionKey_](const auto&) {
        return scanText(key.text, key.profile, key.rules, key.marks, key.options);
      },
      [this, generation](std::vector<Entity> entities) {
        detectionScanRunning_ = false;
        if (generation == detectionGeneration_) {
          raw_.entities = std::move(entities);
          ++raw_.revision;
          raw_.ready = true;
          refresh();
        } else if (detectionScanWanted_) {
          detectionScanWanted_ = false;
          startDetectionScan();
        }
      });
}

ScanOptions Workspace::scanOptions() const {
  ScanOptions options;
  options.thorough = state_.settings.thoroughDetection;
  auto addRegion = [&](std::string region) {
    if (region.size() != 2) return;
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::find(options.phoneRegions.begin(), options.phoneRegions.end(), region) ==
        options.phoneRegions.end())
      options.phoneRegions.push_back(std::move(region));
  };
  addRegion(QLocale::territoryToCode(QLocale::system().territory()).toStdString());
  // A stored "phoneRegions" list of two-letter codes adds regions for numbers written
  // without a country code.
  const auto extra = settingsOtherFields_.find("phoneRegions");
  if (extra != settingsOtherFields_.end() && extra->is_array())
    for (const auto& region : *extra)
      if (region.is_string()) addRegion(region.get<std::string>());
  addRegion("CN");
  addRegion("US");
  return options;
}

bool Workspace::deferUntilDetections(void (Workspace::*action)()) {
  if (raw_.ready) return false;
  deferred_.push_back(action);
  return true;
}

void Workspace::runDeferred() {
  for (const auto action : std::exchange(deferred_, {})) (this->*action)();
}

void Workspace::persist() {
  if (storedLanguage_ != state_.language) {
    storedLanguage_ = state_.language;
    store_.set(kLanguageKey, state_.language == Language::Zh ? "zh" : "en");
  }
  if (storedRules_ != state_.rules) {
    storedRules_ = state_.rules;
    (void)saveCustomRules(store_, state_.rules);
  }
  if (storedSettings_ != state_.settings) {
    storedSettings_ = state_.settings;
    (void)saveSettings(store_, StoredSettings{state_.settings, settingsOtherFields_});
    if (!state_.settings.saveHistory) forgetSavedSession();
  }
}

void Workspace::forgetSavedSession() {
  (void)clearSavedSession(store_);
  state_.savedSessionAvailable = false;
  ++sessionEpoch_;
}

void Workspace::showToast(std::u16string message) {
  state_.toast = std::move(message);
  toastTimer_.start(options_.toastDuration);
}

void Workspace::resetPerText() {
  state_.cleanedText.clear();
  state_.cleanedTextWasEdited = false;
  state_.toggleOverrides.clear();
  state_.selectedEntityId.reset();
}

void Workspace::loadSource(std::u16string text, std::u16string message) {
  state_.sourceText = std::move(text);
  resetPerText();
  state_.aiReply.clear();
  state_.restoredText.clear();
  state_.manualMarks.clear();
  if (!message.empty()) showToast(std::move(message));
  refresh();
}

void Workspace::editSource(std::u16string text) {
  state_.sourceText = std::move(text);
  resetPerText();
  if (!state_.manualMarks.empty()) {
    state_.manualMarks.clear();
    showToast(u"Manual marks cleared after edit");
  }
  refresh();
}

void Workspace::runScan(bool withToast) {
  if (isBlank(state_.sourceText)) {
    state_.scannedText.clear();
    state_.scanState = ScanState::Idle;
    state_.lastScanTime.reset();
    if (withToast) showToast(u"Nothing to scan");
  } else {
    state_.scannedText = state_.sourceText;
    state_.scanState = ScanState::Current;
    state_.lastScanTime = clockTime();
    if (withToast) showToast(u"Scan complete");
  }
  refresh();
}

void Workspace::setSelection(TextSelection selection) {
  state_.selection = selection;
  refresh();
}

void Workspace::markSelection() {
  const TextSelection selection = state_.selection;
  if (selection.end <= selection.start || isBlank(selectedText())) {
    showToast(u"Select text first");
  } else {
    state_.manualMarks.push_back(ManualMark{makeId(u"manual"),
                                            static_cast<std::int64_t>(selection.start),
                                            static_cast<std::int64_t>(selection.end), u"CUSTOM"});
    showToast(u"Selection marked");
  }
  refresh();
}

void Workspace::selectEntity(std::optional<std::u16string> entityId) {
  state_.selectedEntityId = std::move(entityId);
  refresh();
}

void Workspace::toggleEntity(const std::u16string& entityId) {
  for (const Entity& e : derived_.entities()) {
    if (e.id == entityId) {
      state_.toggleOverrides[entityId] = !e.enabled;
      break;
    }
  }
  refresh();
}

void Workspace::setCategoryEnabled(Category category, bool enabled) {
  for (const Entity& e : derived_.entities()) {
    if (e.category == category) state_.toggleOverrides[e.id] = enabled;
  }
  refresh();
}

void Workspace::editCleanedText(std::u16string text) {
  state_.cleanedText = std::move(text);
  state_.cleanedTextWasEdited = true;
  refresh();
}

void Workspace::editAiReply(std::u16string text) {
  state_.aiReply = std::move(text);
  refresh();
}

void Workspace::setActiveTab(Tab tab) {
  state_.activeTab = tab;
  refresh();
}

void Workspace::setProfile(Profile profile) {
  state_.profile = profile;
  refresh();
}

void Workspace::setLanguage(Language language) {
  state_.language = language;
  showToast(std::u16string(language == Language::Zh ? kSwitchedToChinese : kSwitchedToEnglish));
  refresh();
}

void Workspace::unload() {
  if (state_.settings.autoClearMapping && !state_.settings.saveHistory) {
    (void)clearSavedSession(store_);
  }
}

}  // namespace qq
