/*
 * Clears mappings and local data, changes settings and the passphrase, and unlocks the saved
 * session. Refused changes to stored data are shown by reportRefusal, and a success toast follows
 * only when nothing was refused.
 */
#include "engine/whitespace.h"
#include "storage/saved_conversations.h"
#include "storage/session_crypto.h"
#include "ui/messages.h"
#include "ui/workspace.h"

namespace qq {

void Workspace::clearMappings() {
  conversations_.clear();
  cleaning_.clearRestoredText();
  if (!reportRefusal(privacy_.forgetSavedSession(), kSavedMappingNotClearedMessage))
    showToast(u"Active and saved mappings cleared");
}

void Workspace::changeSetting(SettingField field, bool value) {
  // A refused change ends here, so the saved session is not forgotten for a setting that was not
  // stored. After an accepted one, history being off is enough to forget it, whichever field
  // changed.
  if (reportRefusal(privacy_.changeSetting(field, value), kSettingsNotSavedMessage)) return;
  if (!privacy_.settings().saveHistory)
    reportRefusal(privacy_.forgetSavedSession(), kSavedMappingNotClearedMessage);
}

void Workspace::changeClearCopiedOriginalsAfter(std::chrono::seconds delay) {
  reportRefusal(privacy_.changeClearCopiedOriginalsAfter(delay), kSettingsNotSavedMessage);
}

void Workspace::changePassphrase(std::u16string passphrase) {
  privacy_.setPassphrase(std::move(passphrase));
}

void Workspace::unlockSavedMapping() {
  if (isBlank(privacy_.passphrase().view())) {
    showToast(u"Passphrase required");
    return;
  }
  std::optional<std::string> envelope = store_.get(kLastSessionKey);
  if (!envelope || envelope->empty()) {
    showToast(u"No saved mapping");
    return;
  }
  work_.run([envelope = std::move(*envelope), passphrase = privacy_.passphrase()](
                const auto&) { return openSession(envelope, passphrase.view()); },
            [this](Result<SavedSession> opened) {
              // Every failure reads the same, so the message tells nothing about the passphrase.
              if (!opened.ok()) {
                showToast(u"Wrong passphrase or corrupt mapping");
                return;
              }
              SavedSession& session = opened.value();
              // The current conversation comes from the saved side here, whereas saveAfterClean
              // merges with MergeCurrent::Open.
              conversations_.mergeSaved(conversationsOf(session), MergeCurrent::Saved);
              // Marks the stored session as unlocked by this run: later saves need not open it
              // first, and conversation changes are written to it.
              ourSessionEpoch_ = privacy_.sessionEpoch();
              cleaning_.setCleaned(std::move(session.cleanedText));
              scan_.setProfile(session.profile);
              window_.setActiveTab(Tab::Mapping);
              showToast(u"Saved mapping unlocked");
            });
}

void Workspace::clearSavedMapping() {
  if (!reportRefusal(privacy_.forgetSavedSession(), kSavedMappingNotClearedMessage))
    showToast(u"Saved mapping cleared");
}

void Workspace::clearLocalData() {
  if (!confirmed(kClearLocalDataQuestion, kClearLocalDataDetail, u"Clear Local Data")) return;
  replaceSource(u"");
  cleaning_.clearAll();
  conversations_.clear();
  batch_.clear();
  // Both clearings run before either status is looked at, so a refusal of one does not keep the
  // other from being tried. If both are refused, only the settings message is shown.
  const Status rules = rules_.clearAll();
  const Status settings = privacy_.clearAll();
  if (!reportRefusal(settings, kSettingsNotSavedMessage) &&
      !reportRefusal(rules, kRulesNotSavedMessage)) {
    showToast(u"Local settings, rules, and saved mappings cleared");
  }
}

}  // namespace qq
