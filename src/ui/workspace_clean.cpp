#include "engine/iso_time.h"
#include "engine/make_id.h"
#include "engine/redaction.h"
#include "engine/restore.h"
#include "engine/scan.h"
#include "engine/whitespace.h"
#include "storage/session_crypto.h"
#include "ui/workspace.h"

namespace qq {

namespace {

std::u16string cleanMessage(const Result<SessionSaving>& saving) {
  if (!saving.ok()) {
    return saving.error().kind == ErrorKind::PassphraseRequired
               ? u"Cleaned and copied; mapping not saved"
               : u"Cleaned and copied; encrypted save failed";
  }
  return saving.value() == SessionSaving::Saved ? u"Cleaned, copied, and saved"
                                                : u"Cleaned and copied";
}

Result<SessionSaving> saving(SessionSaving done) {
  return Result<SessionSaving>::success(done);
}

SavedSession sessionOf(const RedactionResult& result, Profile profile) {
  return SavedSession{makeId(u"session"), isoTimeNow(), profile, result.mappings,
                      result.cleanedText};
}

}  // namespace

void Workspace::cleanAndCopy() {
  if (isBlank(state_.sourceText)) {
    showToast(u"Nothing to clean");
    refresh();
    return;
  }
  if (!scanIsCurrent()) {
    runScan(false);
    showToast(u"Review fresh scan, then clean");
    refresh();
    return;
  }
  if (deferUntilDetections(&Workspace::cleanAndCopy)) return;

  const RedactionResult result = *derived_.cleanedPreview();
  state_.cleanedText = result.cleanedText;
  state_.cleanedTextWasEdited = false;
  state_.mappings = result.mappings;
  state_.restoredText.clear();
  refresh();
  saveAfterClean(sessionOf(result, state_.profile),
                 [this, text = result.cleanedText](const Result<SessionSaving>& outcome) {
                   copyToClipboard(text, cleanMessage(outcome));
                 });
}

void Workspace::saveAfterClean(SavedSession session,
                               std::function<void(const Result<SessionSaving>&)> then) {
  if (!state_.settings.saveHistory) {
    forgetSavedSession();
    then(saving(SessionSaving::NotRequested));
    return;
  }
  if (isBlank(state_.passphrase)) {
    state_.savedSessionAvailable = hasSavedSession(store_);
    then(passphraseRequiredError());
    return;
  }
  // The key derivation takes a noticeable moment, so sealing runs off this thread; only the
  // store is touched here.
  work_.run(
      [session = std::move(session), passphrase = state_.passphrase](const auto&) {
        auto inputs = freshSealInputs();
        if (!inputs.ok()) return Result<std::string>(inputs.error());
        return sealSession(session, passphrase, inputs.value());
      },
      [this, epoch = sessionEpoch_, then = std::move(then)](Result<std::string> sealed) {
        if (epoch != sessionEpoch_) {
          // The saved session was cleared while sealing; that choice stands.
          state_.savedSessionAvailable = hasSavedSession(store_);
          then(passphraseRequiredError());
        } else if (!sealed.ok()) {
          then(sealed.error());
        } else if (store_.set(kLastSessionKey, sealed.value())) {
          state_.savedSessionAvailable = true;
          then(saving(SessionSaving::Saved));
        } else {
          then(Error{ErrorKind::Refused, u"The saved session could not be stored"});
        }
      });
}

void Workspace::copyToClipboard(std::u16string text, std::u16string message) {
  showToast(platform_.writeClipboard(text) ? std::move(message) : u"Clipboard unavailable");
  refresh();
}

void Workspace::copyCleanedText() {
  if (deferUntilDetections(&Workspace::copyCleanedText)) return;
  if (derived_.canCopy()) {
    copyToClipboard(state_.cleanedText, u"Copied");
  } else if (isBlank(state_.sourceText)) {
    showToast(u"Nothing to copy");
    refresh();
  } else {
    cleanAndCopy();
  }
}

void Workspace::quickCleanClipboard(const std::u16string& source) {
  if (quickCleanRunning_) return;
  quickCleanRunning_ = true;
  const std::optional<std::u16string> text = platform_.readClipboard();
  if (!text || isBlank(*text)) {
    showToast(text ? u"Clipboard has no text" : u"Quick clean failed");
    quickCleanRunning_ = false;
    refresh();
    return;
  }
  work_.run(
      [text = *text, profile = state_.profile, rules = state_.rules,
       toggles = state_.toggleOverrides, settings = state_.settings,
       options = scanOptions()](const auto&) {
        const std::vector<Entity> entities =
            applyToggles(scanText(text, profile, rules, {}, options), toggles);
        return redactText(text, entities, settings);
      },
      [this, text = *text, source, profile = state_.profile](RedactionResult result) {
        finishQuickClean(text, source, profile, std::move(result));
      });
}

void Workspace::finishQuickClean(const std::u16string& text, const std::u16string& source,
                                 Profile profile, RedactionResult result) {
  SavedSession session = sessionOf(result, profile);
  state_.sourceText = text;
  state_.scannedText = text;
  state_.scanState = ScanState::Current;
  state_.lastScanTime = clockTime();
  state_.manualMarks.clear();
  resetPerText();
  state_.cleanedText = result.cleanedText;
  state_.mappings = result.mappings;
  state_.aiReply.clear();
  state_.restoredText.clear();
  state_.activeTab = Tab::Review;
  refresh();
  saveAfterClean(std::move(session), [this, cleaned = std::move(result.cleanedText),
                                      source](const Result<SessionSaving>&) {
    if (platform_.writeClipboard(cleaned)) {
      showToast(source == u"shortcut" ? u"Clipboard cleaned from shortcut"
                                      : u"Clipboard cleaned from menu");
    } else {
      showToast(u"Quick clean failed");
    }
    quickCleanRunning_ = false;
    refresh();
  });
}

void Workspace::restoreReply() {
  state_.restoredText = restorePlaceholders(state_.aiReply, state_.mappings);
  showToast(state_.mappings.empty() ? u"No mapping available" : u"Placeholders restored");
  refresh();
}

void Workspace::copyRestoredText() {
  copyToClipboard(state_.restoredText, u"Restored text copied");
}

void Workspace::clearSession() {
  state_.sourceText.clear();
  resetPerText();
  state_.aiReply.clear();
  state_.restoredText.clear();
  state_.mappings.clear();
  state_.manualMarks.clear();
  forgetSavedSession();
  showToast(u"Session cleared");
  refresh();
}

}  // namespace qq
