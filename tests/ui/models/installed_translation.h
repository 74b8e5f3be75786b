#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace qq::test {

// The app's own compiled Chinese texts, installed for as long as this lives, so a model's own
// texts (tr) and the shared ones (sharedText) read in Chinese as they do in the window.
class InstalledChinese {
 public:
  InstalledChinese() {
    if (translator_.load(QStringLiteral(":/quietquill/i18n/quietquill_zh_CN.qm")))
      QCoreApplication::installTranslator(&translator_);
  }
  ~InstalledChinese() { QCoreApplication::removeTranslator(&translator_); }
  InstalledChinese(const InstalledChinese&) = delete;
  InstalledChinese& operator=(const InstalledChinese&) = delete;

 private:
  QTranslator translator_;
};

}  // namespace qq::test
