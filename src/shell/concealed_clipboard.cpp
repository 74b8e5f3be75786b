#include "shell/concealed_clipboard.h"

namespace qq {

namespace {

const QString kPasswordManagerHint = QStringLiteral("x-kde-passwordManagerHint");
const QByteArray kSecret = QByteArrayLiteral("secret");

#ifdef Q_OS_WIN
// A registered clipboard format by name, as Qt's Windows clipboard offers it.
QString windows_format(const char* name) {
  return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}
#endif

}  // namespace

void add_concealed_marks(QMimeData& data) {
  data.setData(kPasswordManagerHint, kSecret);
#ifdef Q_OS_WIN
  // A DWORD 0 says no to the history and to the cloud; the monitor format counts by its presence.
  const QByteArray no(4, '\0');
  data.setData(windows_format("ExcludeClipboardContentFromMonitorProcessing"), no);
  data.setData(windows_format("CanIncludeInClipboardHistory"), no);
  data.setData(windows_format("CanUploadToCloudClipboard"), no);
#endif
}

bool is_concealed(const QMimeData& data) {
  return data.data(kPasswordManagerHint) == kSecret;
}

}  // namespace qq
