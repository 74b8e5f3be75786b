/*
 * Loads the sample from the embedded Qt resource on the first call and keeps it; a resource that
 * cannot be opened gives an empty text.
 */
#include "ui/sample_text.h"

#include <QFile>

#include "engine/utf.h"

namespace qq {

const std::u16string& sampleText() {
  static const std::u16string text = [] {
    QFile file(QStringLiteral(":/quietquill/sample-text.txt"));
    if (!file.open(QIODevice::ReadOnly)) return std::u16string();
    return utf8ToUtf16(file.readAll().toStdString());
  }();
  return text;
}

}  // namespace qq
