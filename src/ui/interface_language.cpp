#include "ui/interface_language.h"

#include <QCoreApplication>

namespace qq {

namespace {

// The compiled translations are embedded by the build (assets/translations/).
QString translationFile(Language language) {
  return language == Language::Zh ? QStringLiteral(":/quietquill/i18n/quietquill_zh_CN.qm")
                                  : QStringLiteral(":/quietquill/i18n/quietquill_en.qm");
}

}  // namespace

InterfaceLanguage::InterfaceLanguage(Workspace& workspace) : workspace_(workspace) {
  follow(workspace_.window().language());
  // Connected before any view, so the translator is in place when they redraw.
  connect(&workspace_.window(), &WindowModel::languageChanged, this,
          [this] { follow(workspace_.window().language()); });
}

InterfaceLanguage::~InterfaceLanguage() {
  QCoreApplication::removeTranslator(&translator_);
}

void InterfaceLanguage::follow(Language language) {
  if (installed_ == language) return;
  installed_ = language;
  QCoreApplication::removeTranslator(&translator_);
  if (translator_.load(translationFile(language)))
    QCoreApplication::installTranslator(&translator_);
}

}  // namespace qq
