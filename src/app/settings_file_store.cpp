#include "app/settings_file_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app_info.h"

namespace qq {

namespace {

QString keyOf(std::string_view key) {
  return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

constexpr QFileDevice::Permissions kOwnerOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The file holds the encrypted saved session and the rules; its folder is made owner-only
// before anything is written, so the temporary file QSettings writes first is private too.
void makeFolderPrivate(const QString& iniPath) {
  const QString folder = QFileInfo(iniPath).absolutePath();
  QDir().mkpath(folder);
  QFile::setPermissions(folder, kOwnerOnlyFolder);
}

void makeFilePrivate(const QString& iniPath) {
  if (QFile::exists(iniPath)) QFile::setPermissions(iniPath, kOwnerOnlyFile);
}

}  // namespace

// The product name serves as organisation and application: <config>/QuietQuill/QuietQuill.ini.
SettingsFileStore::SettingsFileStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QString::fromUtf8(kProductName),
                                            QString::fromUtf8(kProductName))) {
  makePrivate();
}

SettingsFileStore::SettingsFileStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {
  makePrivate();
}

void SettingsFileStore::makePrivate() {
  makeFolderPrivate(settings_->fileName());
  makeFilePrivate(settings_->fileName());
}

std::optional<std::string> SettingsFileStore::get(std::string_view key) const {
  const QVariant value = settings_->value(keyOf(key));
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

bool SettingsFileStore::set(std::string_view key, std::string_view value) {
  settings_->setValue(keyOf(key),
                      QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
  return flush();
}

bool SettingsFileStore::remove(std::string_view key) {
  settings_->remove(keyOf(key));
  return flush();
}

bool SettingsFileStore::flush() {
  // Writing at once means a crash loses nothing and a refused write is noticed here.
  settings_->sync();
  // A file made afresh by this write, or replaced by another program, becomes private again.
  makeFilePrivate(settings_->fileName());
  return settings_->status() == QSettings::NoError;
}

}  // namespace qq
