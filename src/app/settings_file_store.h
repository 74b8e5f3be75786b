#pragma once

#include <memory>

#include <QSettings>
#include <QString>

#include "storage/key_value_store.h"

namespace qq {

// The device-local store of the desktop app: one QSettings holding the same keys and the same
// string values that QuietQuill keeps anywhere else. Its folder is owner-only (0700) and the
// file owner-only (0600), checked at start and after every write.
class SettingsFileStore final : public KeyValueStore {
 public:
  // The user's own settings of QuietQuill.
  SettingsFileStore();
  // An INI file at the given path; tests keep theirs in a temporary folder.
  explicit SettingsFileStore(const QString& iniPath);

  std::optional<std::string> get(std::string_view key) const override;
  bool set(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;

 private:
  bool flush();
  void makePrivate();

  std::unique_ptr<QSettings> settings_;
};

}  // namespace qq
