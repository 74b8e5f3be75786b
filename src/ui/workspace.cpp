/*
 * Holds the start-up of the window's models and the steps its actions share. The constructor links
 * rules and settings to the scan, feeds it their first values, then brings the store up to date
 * and shows one problem at most. Text reaches the source through loadSource, which drops the
 * cleaned text and the reply, or through editSource, which keeps the reply. Actions can be queued
 * until the detections are ready, and the scan's signal then runs them.
 */
#include "ui/workspace.h"

#include <utility>

#include "engine/whitespace.h"
#include "storage/unreadable_values.h"
#include "ui/messages.h"
#include "ui/shared_text.h"

namespace qq {

Workspace::Workspace(KeyValueStore& store, WorkspacePlatform& platform, Options options,
                     QObject* parent)
    : QObject(parent),
      store_(store),
      platform_(platform),
      window_(store, options.toastDuration),
      privacy_(store),
      rules_(store),
      scan_(options.scanDelay, scanPool_),
      cleaning_(scan_, privacy_, conversations_) {
  // The scan depends on the rules and on the settings' scan options.
  connect(&rules_, &RulesModel::rulesChanged, this, [this] { scan_.setRules(rules_.list()); });
  connect(&privacy_, &PrivacyModel::settingsChanged, this,
          [this] { scan_.setOptions(privacy_.scanOptions()); });
  connect(&scan_, &ScanModel::detectionsChanged, this, [this] {
    if (scan_.detectionsReady() && !deferred_.empty()) runDeferred();
  });
  // The signals connected above tell only of later changes, so the scan gets its first rules and
  // options by hand.
  scan_.setRules(rules_.list());
  scan_.setOptions(privacy_.scanOptions());

  // Settings and rules go back to the store in their own form at once, after a stored value
  // that could not be read is copied aside; one that could not be copied is not overwritten.
  const Result<std::vector<SetAsideValue>> setAside =
      setAsideUnreadableValues(store_, unreadableStampNow());
  // reportRefusal returns true on a refusal, so the chain stops at the first one: if the settings
  // are refused, the rules are not written and the saved session is not touched. With both
  // written, the session is forgotten unless the user saves history.
  if (!setAside.ok()) {
    showToast(std::u16string(kSettingsNotSavedMessage));
  } else if (!reportRefusal(privacy_.writeBack(), kSettingsNotSavedMessage) &&
             !reportRefusal(rules_.writeBack(), kRulesNotSavedMessage) &&
             !privacy_.settings().saveHistory) {
    reportRefusal(privacy_.forgetSavedSession(), kSavedMappingNotClearedMessage);
  }
  sessionCryptoWorks_ = options.sessionCryptoCheck().ok();
  // A refused write above is the more urgent news.
  if (!sessionCryptoWorks_ && window_.toast().empty()) {
    showToast(std::u16string(kCryptoSelfCheckFailed));
  }
  // This notice and the next wait for an empty toast, so the order of the checks is their rank:
  // unreadable values come before a waiting mapping.
  if (setAside.ok() && !setAside.value().empty() && window_.toast().empty()) {
    showToast(std::u16string(kUnreadableSettingsKeptMessage));
  }
  if (privacy_.savedSessionAvailable() && window_.toast().empty()) {
    showToast(std::u16string(kSavedMappingWaitingMessage));
  }
}

// A PDF still being read would hold the pool, and so the closing window, until its time limit.
Workspace::~Workspace() {
  importCancel_->cancel();
}

void Workspace::cancelImports() {
  // Running imports hold the old token, which stays cancelled; imports started afterwards take the
  // new one and are not stopped by this call.
  std::exchange(importCancel_, std::make_shared<CancelToken>())->cancel();
}

bool Workspace::busy() const {
  return scan_.scanRunning() || work_.inFlight() > 0;
}

// True tells the caller to return, since the action will be called again later; false lets it go
// on now. An action deferred twice runs twice.
bool Workspace::deferUntilDetections(void (Workspace::*action)()) {
  if (scan_.detectionsReady()) return false;
  deferred_.push_back(action);
  return true;
}

void Workspace::runDeferred() {
  // The list is emptied before the first action runs, so one that defers itself again joins a
  // fresh list instead of growing the one being walked.
  for (const auto action : std::exchange(deferred_, {})) (this->*action)();
}

void Workspace::showToast(std::u16string message, ToastAction action) {
  window_.showToast(std::move(message), action);
}

bool Workspace::confirmed(std::u16string_view question, std::u16string_view detail,
                          std::u16string_view action) {
  return platform_.confirm(Confirmation{sharedText(question), sharedText(detail),
                                        sharedText(action), sharedText(u"Cancel")});
}

bool Workspace::reportRefusal(Status result, std::u16string_view refusal) {
  if (result.ok()) return false;
  showToast(std::u16string(refusal));
  return true;
}

void Workspace::replaceSource(std::u16string text) {
  // A text loaded over a quick clean's result is not undone by bringing back what it replaced.
  textBeforeQuickClean_.reset();
  sourceEdited_ = false;
  cleaning_.setCleanRefused(false);
  scan_.setSource(std::move(text));
  cleaning_.clearCleanedText();
  cleaning_.clearReply();
}

// textBeforeQuickClean_ is left alone here, so the text kept for undoing a quick clean survives
// the loading of its result.
void Workspace::replaceSource(std::u16string text, ScanOutcome scan, const ScanInputs& used) {
  sourceEdited_ = false;
  cleaning_.setCleanRefused(false);
  scan_.setScannedSource(std::move(text), std::move(scan), used);
  cleaning_.clearCleanedText();
  cleaning_.clearReply();
}

void Workspace::loadSource(std::u16string text, std::u16string message) {
  replaceSource(std::move(text));
  if (!message.empty()) showToast(std::move(message));
}

void Workspace::editSource(std::u16string text) {
  // Blank text leaves nothing to lose, so it does not count as edited.
  sourceEdited_ = !isBlank(text);
  cleaning_.setCleanRefused(false);
  const bool marksDropped = scan_.setSource(std::move(text));
  cleaning_.clearCleanedText();
  if (marksDropped) showToast(u"Manual marks cleared after edit");
}

void Workspace::runScan(bool withToast) {
  const bool scanned = scan_.scanNow();
  if (withToast) showToast(scanned ? u"Scan complete" : u"Nothing to scan");
}

void Workspace::setSelection(TextSelection selection) {
  scan_.setSelection(selection);
}

void Workspace::markSelection() {
  showToast(scan_.markSelection() ? u"Selection marked" : u"Select text first");
}

void Workspace::selectEntity(std::optional<std::u16string> entityId) {
  scan_.selectEntity(std::move(entityId));
}

void Workspace::toggleEntity(const std::u16string& entityId) {
  scan_.toggleEntity(entityId);
}

void Workspace::setCategoryEnabled(Category category, bool enabled) {
  scan_.setCategoryEnabled(category, enabled);
}

void Workspace::editCleanedText(std::u16string text) {
  cleaning_.editCleanedText(std::move(text));
}

void Workspace::editAiReply(std::u16string text) {
  cleaning_.editAiReply(std::move(text));
}

void Workspace::setActiveTab(Tab tab) {
  window_.setActiveTab(tab);
}

void Workspace::setProfile(Profile profile) {
  scan_.setProfile(profile);
}

void Workspace::setLanguage(Language language) {
  window_.setLanguage(language);
  showToast(std::u16string(language == Language::Zh ? kSwitchedToChinese : kSwitchedToEnglish));
}

// Saving history wins over auto-clear: the session is forgotten only with auto-clear on and
// history off.
void Workspace::unload() {
  if (privacy_.settings().autoClearMapping && !privacy_.settings().saveHistory)
    reportRefusal(privacy_.forgetSavedSession(), kSavedMappingNotClearedMessage);
}

}  // namespace qq
