#include "engine/custom_rules.h"
#include "engine/whitespace.h"
#include "storage/rule_store.h"
#include "storage/session_crypto.h"
#include "storage/settings_store.h"
#include "ui/workspace.h"

namespace qq {

void Workspace::clearMappings() {
  state_.mappings.clear();
  forgetSavedSession();
  showToast(u"Active and saved mappings cleared");
  refresh();
}

void Workspace::changeSetting(SettingField field, bool value) {
  Settings& s = state_.settings;
  switch (field) {
    case SettingField::ReadablePlaceholders:
      s.readablePlaceholders = value;
      break;
    case SettingField::SaveHistory:
      s.saveHistory = value;
      break;
    case SettingField::AutoClearMapping:
      s.autoClearMapping = value;
      break;
    case SettingField::LocalOnlyMode:
      s.localOnlyMode = value;
      break;
    case SettingField::ThoroughDetection:
      s.thoroughDetection = value;
      break;
  }
  refresh();
}

void Workspace::changePassphrase(std::u16string passphrase) {
  state_.passphrase = std::move(passphrase);
  refresh();
}

void Workspace::unlockSavedMapping() {
  if (isBlank(state_.passphrase)) {
    showToast(u"Passphrase required");
    refresh();
    return;
  }
  std::optional<std::string> envelope = store_.get(kLastSessionKey);
  if (!envelope || envelope->empty()) {
    showToast(u"No saved mapping");
    refresh();
    return;
  }
  work_.run([envelope = std::move(*envelope), passphrase = state_.passphrase](
                const auto&) { return openSession(envelope, passphrase); },
            [this](Result<SavedSession> opened) {
              // Every failure reads the same, so the message tells nothing about the passphrase.
              if (!opened.ok()) {
                showToast(u"Wrong passphrase or corrupt mapping");
                refresh();
                return;
              }
              SavedSession& session = opened.value();
              state_.mappings = std::move(session.mappings);
              state_.cleanedText = std::move(session.cleanedText);
              state_.cleanedTextWasEdited = false;
              state_.profile = session.profile;
              state_.activeTab = Tab::Mapping;
              showToast(u"Saved mapping unlocked");
              refresh();
            });
}

void Workspace::clearSavedMapping() {
  forgetSavedSession();
  showToast(u"Saved mapping cleared");
  refresh();
}

void Workspace::clearLocalData() {
  state_.sourceText.clear();
  state_.scannedText.clear();
  resetPerText();
  state_.aiReply.clear();
  state_.restoredText.clear();
  state_.passphrase.clear();
  state_.scanState = ScanState::Idle;
  state_.lastScanTime.reset();
  state_.manualMarks.clear();
  state_.mappings.clear();
  state_.rules.clear();
  state_.batchFiles.clear();
  state_.batchResults.clear();
  state_.batchActivity.reset();
  ++batchGeneration_;
  state_.editingRuleId.reset();
  state_.draft = newRule();

  state_.settings = Settings{};
  settingsOtherFields_ = Json::object();
  storedSettings_ = state_.settings;
  storedRules_ = state_.rules;
  (void)saveSettings(store_, StoredSettings{});
  (void)saveCustomRules(store_, {});
  forgetSavedSession();
  showToast(u"Local settings, rules, and saved mappings cleared");
  refresh();
}

}  // namespace qq
