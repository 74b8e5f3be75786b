#include "ui/private_file.h"

#include <QSaveFile>

namespace qq {

bool writePrivateFile(const QString& path, std::string_view bytes) {
  QSaveFile file(path);
  // No direct write: the target is only ever replaced by a finished private file.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    file.cancelWriting();
    return false;
  }
  const auto size = static_cast<qint64>(bytes.size());
  return file.write(bytes.data(), size) == size && file.commit();
}

}  // namespace qq
