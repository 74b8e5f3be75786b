#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include <QObject>

#include "engine/entity.h"
#include "engine/records_json.h"
#include "engine/result.h"
#include "engine/scan_options.h"
#include "storage/key_value_store.h"
#include "storage/secret_text.h"

namespace qq {

enum class SettingField {
  ReadablePlaceholders,
  SaveHistory,
  AutoClearMapping,
  LocalOnlyMode,
  ThoroughDetection,
  RestoreAlteredPlaceholders
};

// The privacy settings and the encrypted saved session: the passphrase typed for it and
// whether one is stored. Settings reach the store as soon as they change.
class PrivacyModel : public QObject {
  Q_OBJECT

 public:
  // Reads the settings from the store.
  explicit PrivacyModel(KeyValueStore& store, QObject* parent = nullptr);
  // Writes the settings read back in their own form.
  [[nodiscard]] Status writeBack();

  const Settings& settings() const { return settings_; }
  const SecretText& passphrase() const { return passphrase_; }
  bool savedSessionAvailable() const { return savedSessionAvailable_; }
  // The clock time ("14:05") of this run's last save; empty before one, and after a restart.
  const std::u16string& savedAt() const { return savedAt_; }
  // Bumped whenever the saved session is removed, so a save still sealing cannot bring it back.
  std::uint64_t sessionEpoch() const { return sessionEpoch_; }
  // What every scan adds to the profile: thorough detection when the user turned it on, phone
  // regions from the system locale and the settings.
  ScanOptions scanOptions() const;

  // Stores the changed settings.
  [[nodiscard]] Status changeSetting(SettingField field, bool value);
  // One of kClearCopiedOriginalsChoices.
  [[nodiscard]] Status changeClearCopiedOriginalsAfter(std::chrono::seconds delay);
  void setPassphrase(std::u16string passphrase);
  // Removes the stored session.
  [[nodiscard]] Status forgetSavedSession();
  // A session was stored (true) or the store was asked again whether it holds one.
  void setSavedSessionAvailable(bool available);
  // A session was stored just now, at this clock time.
  void noteSaved(std::u16string clockTime);
  // Back to the default settings with no other fields, no passphrase and no saved session;
  // a refusal of either write is returned.
  [[nodiscard]] Status clearAll();

 signals:
  void settingsChanged();
  void passphraseChanged();
  void savedSessionChanged();

 private:
  // Stores the settings when they differ from the current ones.
  [[nodiscard]] Status adopt(const Settings& changed);

  KeyValueStore& store_;
  Settings settings_;
  Json otherFields_ = Json::object();
  SecretText passphrase_;
  bool savedSessionAvailable_ = false;
  std::u16string savedAt_;
  std::uint64_t sessionEpoch_ = 0;
};

}  // namespace qq
