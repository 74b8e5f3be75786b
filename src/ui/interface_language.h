#pragma once

#include <optional>

#include <QObject>
#include <QTranslator>

#include "ui/workspace.h"

namespace qq {

// Keeps the application's translator on the workspace's language: the Chinese texts, or the
// English plural forms. Construct it before any view of the workspace, so the translator is
// in place when the views redraw after a switch; installing it also sends every widget
// QEvent::LanguageChange, which the menus answer.
class InterfaceLanguage : public QObject {
 public:
  explicit InterfaceLanguage(Workspace& workspace);
  ~InterfaceLanguage() override;

 private:
  void follow(Language language);

  Workspace& workspace_;
  QTranslator translator_;
  std::optional<Language> installed_;
};

}  // namespace qq
