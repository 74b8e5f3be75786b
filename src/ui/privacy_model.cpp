/*
 * Keeps the settings, passphrase and saved-session flag in memory and mirrors the settings to the
 * key-value store. Both setting changes build an edited copy and hand it to adopt(), which
 * compares, stores and signals. The signals go out even when the store refuses, so the window
 * follows memory while the returned status reports the refusal. Removing the saved session also
 * advances an epoch that an unfinished save can be checked against.
 */
#include "ui/privacy_model.h"

#include <algorithm>
#include <cctype>

#include <openssl/crypto.h>

#include <QLocale>

#include "storage/saved_session.h"
#include "storage/settings_store.h"

namespace qq {

PrivacyModel::PrivacyModel(KeyValueStore& store, QObject* parent) : QObject(parent), store_(store) {
  StoredSettings stored = loadSettings(store_);
  settings_ = stored.settings;
  otherFields_ = std::move(stored.otherFields);
  savedSessionAvailable_ = hasSavedSession(store_);
}

Status PrivacyModel::writeBack() {
  // The other fields go back with the settings, so entries this class does not interpret survive a
  // write.
  return saveSettings(store_, StoredSettings{settings_, otherFields_});
}

ScanOptions PrivacyModel::scanOptions() const {
  ScanOptions options;
  options.thorough = settings_.thoroughDetection;
  // Order is kept and duplicates are dropped after upper-casing: a US system with a stored list of
  // "de" and "us" gives US, DE, CN.
  auto addRegion = [&](std::string region) {
    if (region.size() != 2) return;
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::find(options.phoneRegions.begin(), options.phoneRegions.end(), region) ==
        options.phoneRegions.end())
      options.phoneRegions.push_back(std::move(region));
  };
  // Some territories have an empty or three-digit code; the length check drops those.
  addRegion(QLocale::territoryToCode(QLocale::system().territory()).toStdString());
  // A stored "phoneRegions" list of two-letter codes adds regions for numbers written
  // without a country code.
  const auto extra = otherFields_.find("phoneRegions");
  if (extra != otherFields_.end() && extra->is_array())
    for (const auto& region : *extra)
      if (region.is_string()) addRegion(region.get<std::string>());
  addRegion("CN");
  addRegion("US");
  return options;
}

Status PrivacyModel::changeSetting(SettingField field, bool value) {
  Settings changed = settings_;
  switch (field) {
    case SettingField::ReadablePlaceholders:
      changed.readablePlaceholders = value;
      break;
    case SettingField::SaveHistory:
      changed.saveHistory = value;
      break;
    case SettingField::AutoClearMapping:
      changed.autoClearMapping = value;
      break;
    case SettingField::LocalOnlyMode:
      changed.localOnlyMode = value;
      break;
    case SettingField::ThoroughDetection:
      changed.thoroughDetection = value;
      break;
    case SettingField::RestoreAlteredPlaceholders:
      changed.restoreAlteredPlaceholders = value;
      break;
  }
  return adopt(changed);
}

Status PrivacyModel::changeClearCopiedOriginalsAfter(std::chrono::seconds delay) {
  Settings changed = settings_;
  changed.clearCopiedOriginalsAfter = delay;
  return adopt(changed);
}

Status PrivacyModel::adopt(const Settings& changed) {
  // An unchanged value causes neither a write nor a signal.
  if (changed == settings_) return succeeded();
  settings_ = changed;
  const Status stored = writeBack();
  emit settingsChanged();
  return stored;
}

void PrivacyModel::setPassphrase(std::u16string passphrase) {
  // The string is passed without a move, so its characters stay in this buffer for the cleanse
  // below, which the compiler may not optimize away.
  passphrase_ = SecretText(passphrase);
  OPENSSL_cleanse(passphrase.data(), passphrase.size() * sizeof(char16_t));
  emit passphraseChanged();
}

Status PrivacyModel::forgetSavedSession() {
  // Advanced before the store is touched, and even when nothing is stored, because a save may
  // still be under way.
  ++sessionEpoch_;
  // With nothing stored there is nothing to remove, so a read-only store is no failure then.
  const Status cleared = store_.get(kLastSessionKey) ? clearSavedSession(store_) : succeeded();
  // After a failed removal the store is asked again, so the flag stays true only while a session
  // is really still there.
  setSavedSessionAvailable(!cleared.ok() && hasSavedSession(store_));
  return cleared;
}

void PrivacyModel::setSavedSessionAvailable(bool available) {
  // A save time without a session would mislead, so it goes too, and dropping it counts as a
  // change even when the flag was already false.
  const bool forgetTime = !available && !savedAt_.empty();
  if (forgetTime) savedAt_.clear();
  if (available == savedSessionAvailable_ && !forgetTime) return;
  savedSessionAvailable_ = available;
  emit savedSessionChanged();
}

void PrivacyModel::noteSaved(std::u16string clockTime) {
  savedAt_ = std::move(clockTime);
  savedSessionAvailable_ = true;
  // Signalled even when a session was already available, since the time is new.
  emit savedSessionChanged();
}

Status PrivacyModel::clearAll() {
  settings_ = Settings{};
  otherFields_ = Json::object();
  const Status stored = writeBack();
  passphrase_.wipe();
  // Runs even when the settings write failed, so one refusal does not keep the session; the
  // settings error is the one returned if both fail.
  const Status forgotten = forgetSavedSession();
  emit settingsChanged();
  emit passphraseChanged();
  return !stored.ok() ? stored : forgotten;
}

}  // namespace qq
