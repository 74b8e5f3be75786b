/*
 * Cleans text, puts the result on the clipboard and keeps the session sealed in the store when
 * history is on. Both ways of cleaning, from the source text and straight from the clipboard,
 * record their mappings in the current conversation, set the cleaned text and then call
 * saveAfterClean, whose callback shows the toast. Slow steps go through work_.run as two
 * functions: the first works on captured copies, the second takes its result and changes the
 * members. Comparing ourSessionEpoch_ with the privacy model's epoch tells whether this run has
 * already saved or unlocked the stored session.
 */
#include <utility>

#include <QTime>

#include "engine/redaction.h"
#include "engine/scan.h"
#include "engine/whitespace.h"
#include "storage/saved_conversations.h"
#include "storage/session_crypto.h"
#include "ui/clipboard_limit.h"
#include "ui/messages.h"
#include "ui/workspace.h"

namespace qq {

namespace {

// Each wording claims the copy, because copyToClipboard shows it only after a successful clipboard
// write. A missing passphrase has its own wording; other errors read as a failed save.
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

}  // namespace

void Workspace::cleanAndCopy() {
  if (isBlank(scan_.sourceText())) {
    showToast(u"Nothing to clean");
    return;
  }
  // A refusal left by an earlier call is withdrawn first, so the flag stands only if this call
  // refuses too.
  cleaning_.setCleanRefused(false);
  if (!scan_.scanIsCurrent()) {
    // The scan runs now rather than after the typing pause; what was copied before stays.
    runScan(false);
    cleaning_.setCleanRefused(true);
    showToast(u"Review fresh scan, then clean");
    return;
  }
  if (deferUntilDetections(&Workspace::cleanAndCopy)) return;

  // The same message copied again is not a new message of the conversation.
  const bool alreadyCleaned = cleaning_.cleanedTextIsCurrent() && !cleaning_.cleanedTextWasEdited();
  // This is an own copy, so the model changes below cannot alter the text and mappings still to be
  // used.
  const RedactionResult result = *cleaning_.cleanedPreview();
  cleaning_.clearRestoredText();
  if (!alreadyCleaned) conversations_.addMessage(result.mappings);
  cleaning_.setCleaned(result.cleanedText);
  // The clipboard is written in the callback, so when the session is sealed the copy waits for
  // that and one toast reports both. The text is captured by value, since the cleaned text may
  // change meanwhile.
  saveAfterClean([this, text = result.cleanedText](const Result<SessionSaving>& outcome) {
    copyToClipboard(text, cleanMessage(outcome));
  });
}

// Each path calls then once: before returning when history is off, the crypto check failed or the
// passphrase is blank, and otherwise from the second function given to work_.run. A caller must
// not count on the outcome being known when this returns.
void Workspace::saveAfterClean(std::function<void(const Result<SessionSaving>&)> then) {
  if (!privacy_.settings().saveHistory) {
    // With history off, each call asks again to forget the stored session, so a clearing that was
    // refused earlier gets another try.
    const Status forgotten = privacy_.forgetSavedSession();
    then(saving(SessionSaving::NotRequested));
    // Shown over the outcome: an old saved session stays stored although none is kept.
    reportRefusal(forgotten, kSavedMappingNotClearedMessage);
    return;
  }
  if (!sessionCryptoWorks_) {
    then(Error{ErrorKind::CryptoUnavailable, std::u16string(kCryptoSelfCheckFailed)});
    return;
  }
  if (isBlank(privacy_.passphrase().view())) {
    privacy_.setSavedSessionAvailable(hasSavedSession(store_));
    then(passphraseRequiredError());
    return;
  }
  // A session stored by an earlier run that this run has not unlocked yet still holds its
  // conversations: when the passphrase opens it, they are kept rather than overwritten.
  std::optional<std::string> earlier;
  // Equal epochs mean the stored session was saved or unlocked by this run, so its conversations
  // are already in conversations_ and it need not be opened again.
  if (ourSessionEpoch_ != privacy_.sessionEpoch()) earlier = store_.get(kLastSessionKey);
  // earlierConversations is set only when the stored envelope opened with the passphrase.
  struct Sealed {
    Result<std::string> envelope;
    std::optional<ConversationSet> earlierConversations;
  };
  // The key derivation takes a noticeable moment, so sealing runs off this thread; only the
  // store is touched here.
  work_.run(
      [set = conversations_.set(), profile = scan_.profile(), cleaned = cleaning_.cleanedText(),
       passphrase = privacy_.passphrase(), earlier = std::move(earlier)](const auto&) {
        std::optional<ConversationSet> earlierSet;
        ConversationSet toSeal = set;
        if (earlier && !earlier->empty()) {
          // An envelope that does not open leaves earlierSet empty, and toSeal stays the current
          // set alone.
          if (Result<SavedSession> opened = openSession(*earlier, passphrase.view()); opened.ok()) {
            earlierSet = conversationsOf(opened.value());
            toSeal = mergeConversations(set, *earlierSet, MergeCurrent::Open);
          }
        }
        // If fresh inputs cannot be made, their error takes the envelope's place and the second
        // function stores nothing.
        auto inputs = freshSealInputs();
        Result<std::string> envelope = inputs.ok()
                                           ? sealSession(savedSessionOf(toSeal, profile, cleaned),
                                                         passphrase.view(), inputs.value())
                                           : Result<std::string>(inputs.error());
        return Sealed{std::move(envelope), std::move(earlierSet)};
      },
      [this, epoch = privacy_.sessionEpoch(), then = std::move(then)](Sealed sealed) {
        if (epoch != privacy_.sessionEpoch()) {
          // The saved session was cleared while sealing; that choice stands.
          privacy_.setSavedSessionAvailable(hasSavedSession(store_));
          // This error kind makes cleanMessage say that the mapping was not saved, not that the
          // encrypted save failed.
          then(passphraseRequiredError());
        } else if (sealed.envelope.ok() && store_.set(kLastSessionKey, sealed.envelope.value())) {
          // From here on, saves in this epoch skip opening the stored session, and
          // keepSavedConversationsCurrent may rewrite it.
          ourSessionEpoch_ = epoch;
          // Merged only after the store took the envelope. After a failed write the epoch is still
          // the old one, so the next save reads the earlier session again.
          if (sealed.earlierConversations)
            conversations_.mergeSaved(*sealed.earlierConversations, MergeCurrent::Open);
          privacy_.noteSaved(
              QTime::currentTime().toString(QStringLiteral("HH:mm")).toStdU16String());
          then(saving(SessionSaving::Saved));
        } else {
          // A failed seal and a failed write both end here, so the seal's own error is not passed
          // on.
          then(Error{ErrorKind::Refused, u"The saved session could not be stored"});
        }
      });
}

void Workspace::copyToClipboard(std::u16string text, std::u16string message) {
  showToast(platform_.writeClipboard(text) ? std::move(message) : u"Clipboard unavailable");
}

// Text with original values takes the platform's sensitive write, which also gets the delay from
// the settings; cleaned text goes through copyToClipboard.
void Workspace::copyOriginalsToClipboard(std::u16string text, std::u16string message) {
  const bool copied =
      platform_.writeSensitiveClipboard(text, privacy_.settings().clearCopiedOriginalsAfter);
  showToast(copied ? std::move(message) : u"Clipboard unavailable");
}

void Workspace::copyCleanedText() {
  if (deferUntilDetections(&Workspace::copyCleanedText)) return;
  if (cleaning_.canCopy()) {
    copyToClipboard(cleaning_.cleanedText(), u"Copied");
  } else if (isBlank(scan_.sourceText())) {
    showToast(u"Nothing to copy");
  } else {
    cleanAndCopy();
  }
}

// quickCleanRunning_ makes a second trigger return at once. It falls on the early return below or
// in the last callback of finishQuickClean, so it covers the save as well.
void Workspace::quickCleanClipboard(QuickCleanSource source) {
  if (quickCleanRunning_) return;
  quickCleanRunning_ = true;
  const std::optional<std::u16string> text = platform_.readClipboard();
  if (!text || isBlank(*text) || clipboardTextTooLarge(*text)) {
    showToast(!text            ? u"Quick clean failed"
              : isBlank(*text) ? u"Clipboard has no text"
                               : u"Clipboard text is too large to clean");
    quickCleanRunning_ = false;
    return;
  }
  // The revision is captured together with the mappings, so finishQuickClean can tell whether the
  // numbering was made against the current ones.
  work_.run(
      [text = *text, inputs = scan_.scanInputs(), toggles = scan_.toggleOverrides(),
       settings = privacy_.settings(), taken = conversations_.mappings(), source,
       revision = conversations_.revision()](const auto&) {
        QuickCleaned cleaned;
        cleaned.text = text;
        cleaned.scan = scanTextOutcome(text, inputs.profile, inputs.rules, {}, inputs.options);
        cleaned.inputs = inputs;
        cleaned.mappingRevision = revision;
        cleaned.source = source;
        cleaned.entities = applyToggles(cleaned.scan.entities, toggles);
        cleaned.result = redactText(text, cleaned.entities, settings, taken);
        return cleaned;
      },
      [this](QuickCleaned cleaned) { finishQuickClean(std::move(cleaned)); });
}

void Workspace::finishQuickClean(QuickCleaned cleaned) {
  RedactionResult& result = cleaned.result;
  // Numbered against a mapping that has changed since (a clean or a switch meanwhile): numbered
  // again against the current one, so no placeholder means two values.
  if (cleaned.mappingRevision != conversations_.revision())
    result =
        redactText(cleaned.text, cleaned.entities, privacy_.settings(), conversations_.mappings());
  // The raw text leaves the clipboard before anything is drawn: drawing a large text takes a
  // moment, and the secrets must not wait on the clipboard for it.
  const bool copied = platform_.writeClipboard(result.cleanedText);
  conversations_.addMessage(result.mappings);
  // A source equal to the quick-cleaned text, or a blank one, is not kept, so the toast then
  // offers nothing to restore. This must come before replaceSource overwrites the source.
  textBeforeQuickClean_.reset();
  if (!isBlank(scan_.sourceText()) && scan_.sourceText() != cleaned.text)
    textBeforeQuickClean_ = scan_.sourceText();
  // Only the text and scan are moved out here; result refers to another member of cleaned and
  // stays usable for setCleaned.
  replaceSource(std::move(cleaned.text), std::move(cleaned.scan), cleaned.inputs);
  cleaning_.setCleaned(std::move(result.cleanedText));
  window_.setActiveTab(Tab::Review);
  saveAfterClean([this, copied, source = cleaned.source](const Result<SessionSaving>&) {
    if (copied) {
      showToast(source == QuickCleanSource::Shortcut ? u"Clipboard cleaned from shortcut"
                                                     : u"Clipboard cleaned from menu",
                textBeforeQuickClean_ ? ToastAction::RestorePreviousText : ToastAction::None);
    } else {
      showToast(u"Quick clean failed");
    }
    quickCleanRunning_ = false;
  });
}

void Workspace::restoreTextBeforeQuickClean() {
  if (!textBeforeQuickClean_) return;
  // The exchange empties the member before the text is loaded, so one quick clean can be undone
  // once.
  loadSource(*std::exchange(textBeforeQuickClean_, std::nullopt), u"Previous text restored");
}

void Workspace::restoreReply() {
  switch (cleaning_.restoreReply()) {
    case CleaningModel::RestoreOutcome::NoMapping:
      showToast(u"No mapping available");
      return;
    case CleaningModel::RestoreOutcome::Restored:
      showToast(u"Placeholders restored");
      return;
    case CleaningModel::RestoreOutcome::OnlyUnknown:
      showToast(u"Nothing restored: the reply's placeholders are not in this mapping");
      return;
    case CleaningModel::RestoreOutcome::NoPlaceholders:
      showToast(u"No placeholders to restore");
      return;
  }
}

void Workspace::copyRestoredText() {
  copyRestoredSelection(cleaning_.restoredText());
}

void Workspace::copyRestoredSelection(std::u16string selection) {
  copyOriginalsToClipboard(std::move(selection), u"Restored text copied");
}

// The question comes before the first change, so declining leaves everything as it was. Without a
// saved session the clearing starts unasked.
void Workspace::clearSession() {
  if (privacy_.savedSessionAvailable() &&
      !confirmed(kClearSessionQuestion, kClearSessionDetail, u"Clear Session")) {
    return;
  }
  replaceSource(u"");
  cleaning_.clearAll();
  conversations_.clear();
  const Status forgotten = privacy_.forgetSavedSession();
  if (!reportRefusal(forgotten, kSavedMappingNotClearedMessage)) showToast(u"Session cleared");
}

}  // namespace qq
