#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/views/controls.h"
#include "ui/views/panel.h"
#include "ui/views/toggle_row.h"
#include "ui/workspace.h"

namespace qq {

// Local-processing notes, the settings switches, the encrypted saved mapping, the about card
// and Clear Local Data.
class PrivacyPanel : public Panel {
  Q_OBJECT

 public:
  explicit PrivacyPanel(ViewEnv env, QWidget* parent = nullptr);
  void refresh() override;

 private:
  // A card head: an icon beside a bold title and a muted line under it.
  struct Head {
    QLabel* title;
    QLabel* detail;
  };
  // One line of a two-column list: the caption and its text.
  struct InfoLine {
    QLabel* caption;
    QLabel* text;
  };

  Head makeHead(QWidget* card, Icon icon, const char* colour, int iconSize);
  ToggleRow* makeToggle(SettingField field, const QString& objectName);
  void refreshToggles();
  // "Clear copied originals after" with its choices.
  QWidget* makeClearDelayRow();
  void refreshClearDelay();

  Head callout_;
  Head desktop_;
  InfoLine trayLine_;
  InfoLine shortcutLine_;
  ToggleRow* thorough_;
  ToggleRow* readable_;
  ToggleRow* saveHistory_;
  Box* secure_;
  Head secureHead_;
  QLabel* passphraseLabel_;
  QLineEdit* passphrase_;
  ActionButton* unlock_;
  ActionButton* clearSaved_;
  ToggleRow* autoClear_;
  ToggleRow* alteredRestore_;
  ToggleRow* localOnly_;
  QLabel* clearDelayLabel_;
  QComboBox* clearDelay_;
  QLabel* finePrint_;
  QLabel* version_;
  InfoLine processingLine_;
  InfoLine networkLine_;
  InfoLine storageLine_;
  ActionButton* clearLocal_;
};

}  // namespace qq
