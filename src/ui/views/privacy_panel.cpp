/*
 * Builds the privacy and settings tab once in the constructor and fills it from the models in
 * refresh(). The constructor makes the cards, switches and buttons, mostly without texts, and
 * connects user actions to calls on the workspace. The settings and the saved-session state are
 * read back from PrivacyModel, so a change goes from widget to workspace to model and is drawn by
 * the next refresh(). The stored label pointers tie the two halves together: a new translated line
 * needs a label made in the constructor and a text set in refresh().
 */
#include "ui/views/privacy_panel.h"

#include <chrono>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app_info.h"
#include "ui/messages.h"
#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

namespace {

// Caption column widths of the two lists, so their texts line up.
constexpr int kDesktopCaptionWidth = 112;
constexpr int kAboutCaptionWidth = 86;

// Maps a switch to its field in Settings, so that makeToggle() can serve all the switches with one
// handler. There is no default case, which lets compilers that check enum switches report a
// SettingField added without a case here.
bool settingValue(const Settings& settings, SettingField field) {
  switch (field) {
    case SettingField::ReadablePlaceholders:
      return settings.readablePlaceholders;
    case SettingField::SaveHistory:
      return settings.saveHistory;
    case SettingField::AutoClearMapping:
      return settings.autoClearMapping;
    case SettingField::ThoroughDetection:
      return settings.thoroughDetection;
    case SettingField::RestoreAlteredPlaceholders:
      return settings.restoreAlteredPlaceholders;
    // Leaves the switch for the return below, so the function has a return value on every path.
    case SettingField::LocalOnlyMode:
      break;
  }
  return settings.localOnlyMode;
}

// Wrapping lets a long or translated text grow downwards instead of forcing the panel wider.
QLabel* wrappedLabel(const QString& classes, QWidget* parent) {
  QLabel* label = makeLabel({}, classes, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// The order of the addWidget() calls on the outer layout, not the order in which widgets are
// created, decides what stands above what. The connections come last, when the widgets they use
// exist.
PrivacyPanel::PrivacyPanel(ViewEnv env, QWidget* parent) : Panel(env, parent) {
  setClasses(this, QStringLiteral("privacy-panel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(10);

  auto* callout = new Box(QStringLiteral("privacy-callout"), this);
  callout->setObjectName(QStringLiteral("privacyCallout"));
  // makeHead() also installs the card's layout, so the card must not have one yet.
  callout_ = makeHead(callout, Icon::ShieldCheck, palette::kGreen, 22);
  layout->addWidget(callout);

  auto* desktop = new Box(QStringLiteral("card desktop-actions-card"), this);
  desktop->setObjectName(QStringLiteral("desktopActionsCard"));
  desktop_ = makeHead(desktop, Icon::ClipboardCheck, palette::kBlue, 18);
  auto* desktopList = new QGridLayout;
  desktopList->setHorizontalSpacing(10);
  desktopList->setVerticalSpacing(6);
  desktopList->setColumnMinimumWidth(0, kDesktopCaptionWidth);
  desktopList->setColumnStretch(1, 1);
  trayLine_ = {wrappedLabel(QStringLiteral("field-label"), desktop),
               makeLabel({}, QStringLiteral("detail"), desktop)};
  shortcutLine_ = {wrappedLabel(QStringLiteral("field-label"), desktop),
                   wrappedLabel(QStringLiteral("detail"), desktop)};
  int line = 0;
  // The loop works on copies of the two lines, but these hold only pointers, so the widths and
  // grid places apply to the labels stored in the members. Both members must be filled before this
  // point.
  for (const InfoLine& info : {trayLine_, shortcutLine_}) {
    info.caption->setFixedWidth(kDesktopCaptionWidth);
    desktopList->addWidget(info.caption, line, 0, Qt::AlignTop);
    desktopList->addWidget(info.text, line++, 1, Qt::AlignTop);
  }
  // The cast holds because makeHead() has put a QVBoxLayout on this card. It must change along
  // with the layout type chosen there.
  static_cast<QVBoxLayout*>(desktop->layout())->addLayout(desktopList);
  layout->addWidget(desktop);

  thorough_ = makeToggle(SettingField::ThoroughDetection, QStringLiteral("thoroughToggle"));
  layout->addWidget(thorough_);
  readable_ =
      makeToggle(SettingField::ReadablePlaceholders, QStringLiteral("readablePlaceholdersToggle"));
  saveHistory_ = makeToggle(SettingField::SaveHistory, QStringLiteral("saveHistoryToggle"));
  alteredRestore_ =
      makeToggle(SettingField::RestoreAlteredPlaceholders, QStringLiteral("alteredRestoreToggle"));
  layout->addWidget(readable_);
  layout->addWidget(alteredRestore_);
  layout->addWidget(makeClearDelayRow());
  layout->addWidget(saveHistory_);

  secure_ = new Box(QStringLiteral("secure-storage-card"), this);
  secure_->setObjectName(QStringLiteral("secureStorageCard"));
  secureHead_ = makeHead(secure_, Icon::Lock, palette::kTealDark, 18);
  // The detail label of this head doubles as the status line for the saved mapping, which
  // refresh() composes.
  secureHead_.detail->setObjectName(QStringLiteral("savedMappingStatus"));
  // As with the desktop card, this needs the makeHead() call above to have run: before it, the
  // card has no layout and layout() returns null.
  auto* secureLayout = static_cast<QVBoxLayout*>(secure_->layout());
  passphraseLabel_ = makeLabel({}, QStringLiteral("field-label"), secure_);
  passphrase_ = new QLineEdit(secure_);
  passphrase_->setObjectName(QStringLiteral("passphrase"));
  passphrase_->setEchoMode(QLineEdit::Password);
  // The buddy ties the caption to the field for assistive technology, and a mnemonic in the
  // caption would move the focus to the field.
  passphraseLabel_->setBuddy(passphrase_);
  secureLayout->addWidget(passphraseLabel_);
  secureLayout->addWidget(passphrase_);
  auto* secureActions = new QHBoxLayout;
  secureActions->setSpacing(8);
  unlock_ = new ActionButton(Icon::Lock, 15, QStringLiteral("secondary-button strong"), secure_);
  unlock_->setObjectName(QStringLiteral("unlockButton"));
  clearSaved_ = new ActionButton(Icon::Trash, 15, QStringLiteral("danger-button compact"), secure_);
  clearSaved_->setObjectName(QStringLiteral("clearSavedButton"));
  secureActions->addWidget(unlock_, 1);
  // Equal stretch factors share out the spare width evenly between the two buttons.
  secureActions->addWidget(clearSaved_, 1);
  secureLayout->addLayout(secureActions);
  layout->addWidget(secure_);

  autoClear_ = makeToggle(SettingField::AutoClearMapping, QStringLiteral("autoClearToggle"));
  localOnly_ = makeToggle(SettingField::LocalOnlyMode, QStringLiteral("localOnlyToggle"));
  layout->addWidget(autoClear_);
  layout->addWidget(localOnly_);

  auto* finePrint = new QWidget(this);
  setClasses(finePrint, QStringLiteral("fine-print"));
  auto* fineLayout = new QHBoxLayout(finePrint);
  fineLayout->setContentsMargins(2, 0, 2, 0);
  fineLayout->setSpacing(8);
  fineLayout->addWidget(makeIconLabel(Icon::FileAlert, palette::color(palette::kAmber), 16), 0,
                        Qt::AlignTop);
  finePrint_ = wrappedLabel({}, finePrint);
  fineLayout->addWidget(finePrint_, 1);
  layout->addWidget(finePrint);

  auto* about = new Box(QStringLiteral("card app-info-card"), this);
  about->setObjectName(QStringLiteral("appInfoCard"));
  auto* aboutLayout = new QVBoxLayout(about);
  aboutLayout->setContentsMargins(12, 12, 12, 12);
  aboutLayout->setSpacing(8);
  auto* names = new QVBoxLayout;
  names->setSpacing(1);
  names->addWidget(makeLabel(QStringLiteral("QuietQuill"), QStringLiteral("title"), about));
  version_ = makeLabel({}, QStringLiteral("detail"), about);
  names->addWidget(version_);
  aboutLayout->addLayout(names);
  auto* aboutList = new QGridLayout;
  aboutList->setHorizontalSpacing(10);
  aboutList->setVerticalSpacing(6);
  aboutList->setColumnStretch(1, 1);
  line = 0;
  // Unlike the loop for the desktop card, this one creates the labels itself, so it goes through
  // pointers to the members. Looping over copies would leave the members unset, and refresh()
  // would then write through stray pointers.
  for (InfoLine* info : {&processingLine_, &networkLine_, &storageLine_}) {
    *info = {wrappedLabel(QStringLiteral("field-label"), about),
             wrappedLabel(QStringLiteral("detail"), about)};
    info->caption->setFixedWidth(kAboutCaptionWidth);
    aboutList->addWidget(info->caption, line, 0, Qt::AlignTop);
    aboutList->addWidget(info->text, line++, 1, Qt::AlignTop);
  }
  aboutLayout->addLayout(aboutList);
  layout->addWidget(about);

  clearLocal_ = new ActionButton(Icon::Trash, 16, QStringLiteral("danger-button full"), this);
  clearLocal_->setObjectName(QStringLiteral("clearLocalDataButton"));
  layout->addWidget(clearLocal_);
  // Absorbs spare height below the last button, so the cards are not pulled apart in a tall
  // window.
  layout->addStretch();

  // textEdited fires for the user's edits only, not for setText(). The text that refresh() writes
  // into the field is therefore not sent back to the workspace as if it had been typed.
  connect(passphrase_, &QLineEdit::textEdited, this,
          [this](const QString& text) { workspace_.changePassphrase(text.toStdU16String()); });
  connect(unlock_, &QPushButton::clicked, this, [this] { workspace_.unlockSavedMapping(); });
  // Enter in the passphrase field does what the Unlock button beside it does.
  connect(passphrase_, &QLineEdit::returnPressed, this, [this] {
    // refresh() enables the button only while a saved session is available, so Enter does nothing
    // when there is none to unlock.
    if (unlock_->isEnabled()) unlock_->click();
  });
  connect(clearSaved_, &QPushButton::clicked, this, [this] { workspace_.clearSavedMapping(); });
  connect(clearLocal_, &QPushButton::clicked, this, [this] { workspace_.clearLocalData(); });
}

// Gives the card its vertical layout and a first row of icon, title and detail. Callers add
// further rows below through card->layout(). A widget takes only one layout, so this is called
// once per card. The returned labels are empty until refresh() sets them, and the card owns them
// as their parent.
PrivacyPanel::Head PrivacyPanel::makeHead(QWidget* card, Icon icon, const char* colour,
                                          int iconSize) {
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(10);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addWidget(makeIconLabel(icon, palette::color(colour), iconSize, card), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  Head head{wrappedLabel(QStringLiteral("title"), card),
            wrappedLabel(QStringLiteral("detail"), card)};
  texts->addWidget(head.title);
  texts->addWidget(head.detail);
  row->addLayout(texts, 1);
  layout->addLayout(row);
  return head;
}

// Creates a switch and connects it to its setting. The row has no label or state yet;
// refreshToggles() gives it both. Placing it in the layout is left to the caller.
ToggleRow* PrivacyPanel::makeToggle(SettingField field, const QString& objectName) {
  auto* row = new ToggleRow(this);
  row->setObjectName(objectName);
  connect(row, &QAbstractButton::clicked, this, [this, field] {
    // The new value is the opposite of the one stored at the time of the click, not one taken from
    // the row. If the setting was changed elsewhere in the meantime, the click still flips the
    // current value.
    workspace_.changeSetting(field, !settingValue(workspace_.privacy().settings(), field));
  });
  return row;
}

// Builds the row with its choices but without their names. Each item carries its delay in seconds
// as data, so the handler does not depend on the wording, and refreshClearDelay() can rename the
// items in place when the language changes.
QWidget* PrivacyPanel::makeClearDelayRow() {
  auto* row = new Box(QStringLiteral("toggle-row"), this);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(12, 6, 12, 6);
  rowLayout->setSpacing(10);
  clearDelayLabel_ = makeLabel({}, QStringLiteral("toggle-label"), row);
  clearDelayLabel_->setWordWrap(true);
  clearDelay_ = new QComboBox(row);
  clearDelay_->setObjectName(QStringLiteral("clearCopiedOriginalsChoice"));
  // The items follow the order of kClearCopiedOriginalsChoices, and refreshClearDelay() relies on
  // item i standing for choice i.
  for (const std::chrono::seconds choice : kClearCopiedOriginalsChoices)
    clearDelay_->addItem(QString(), QVariant::fromValue(static_cast<qlonglong>(choice.count())));
  clearDelayLabel_->setBuddy(clearDelay_);
  rowLayout->addWidget(clearDelayLabel_, 1);
  rowLayout->addWidget(clearDelay_, 0, Qt::AlignVCenter);
  // activated fires when the user picks an item, not when setCurrentIndex() is called, so drawing
  // the current setting does not write it again.
  connect(clearDelay_, &QComboBox::activated, this, [this](int index) {
    workspace_.changeClearCopiedOriginalsAfter(
        std::chrono::seconds(clearDelay_->itemData(index).toLongLong()));
  });
  return row;
}

// Names the choices in the current language and selects the one that matches the setting. Texts
// and index are compared first, so a refresh that changes nothing leaves the combo box alone.
void PrivacyPanel::refreshClearDelay() {
  const QString label = tr("Clear copied originals after");
  setLabelText(clearDelayLabel_, label);
  if (clearDelay_->accessibleName() != label) clearDelay_->setAccessibleName(label);
  clearDelay_->setToolTip(
      tr("Restored text copied to the clipboard is removed from it after this time, unless "
         "something else was copied since."));
  // Runs parallel to kClearCopiedOriginalsChoices: a choice added, removed or moved there needs
  // the same change here. With fewer names than choices, the loop below would read past the end of
  // this array.
  const QString names[] = {tr("Off"), tr("10 s"), tr("30 s"), tr("60 s"), tr("2 min")};
  const std::chrono::seconds current = workspace_.privacy().settings().clearCopiedOriginalsAfter;
  for (int i = 0; i < clearDelay_->count(); ++i) {
    if (clearDelay_->itemText(i) != names[i]) clearDelay_->setItemText(i, names[i]);
    // If the stored delay equals none of the choices, no index is set and the box keeps the
    // selection it had.
    if (kClearCopiedOriginalsChoices[static_cast<std::size_t>(i)] == current &&
        clearDelay_->currentIndex() != i)
      clearDelay_->setCurrentIndex(i);
  }
}

// Draws the whole panel from the models. The translated texts are looked up on every call, so a
// refresh after a language change is enough to retranslate the panel without rebuilding it.
void PrivacyPanel::refresh() {
  const PrivacyModel& privacy = workspace_.privacy();

  setLabelText(callout_.title, tr("Local processing"));
  setLabelText(callout_.detail, tr("No account, upload, or tracking endpoint is configured."));
  setLabelText(desktop_.title, tr("Desktop quick actions"));
  setLabelText(desktop_.detail, tr("Clean the system clipboard without leaving your current app."));
  setLabelText(trayLine_.caption, tr("Menu bar and tray"));
  // The menu entry is named as the menus name it.
  setLabelText(trayLine_.text, QCoreApplication::translate("MenuEntries", "Clean Clipboard"));
  setLabelText(shortcutLine_.caption, tr("Global shortcut"));
  setLabelText(shortcutLine_.text, tr("Press Cmd/Ctrl + Shift + M to clean the clipboard."));

  refreshToggles();

  // The storage card shows only while saving is switched on. Its contents are still filled below
  // when it is hidden, so they are up to date once it appears.
  secure_->setVisible(privacy.settings().saveHistory);
  setLabelText(secureHead_.title, tr("Encrypted mapping storage"));
  QString savedStatus = privacy.savedSessionAvailable() ? tr("Saved mapping is encrypted locally")
                                                        : tr("No saved mapping on this device");
  // The time is added only if a session exists and its time is known. Otherwise the status stays a
  // single phrase, without a dangling separator.
  if (privacy.savedSessionAvailable() && !privacy.savedAt().empty()) {
    savedStatus += QStringLiteral(" · ") + qs(savedAtText(privacy.savedAt()));
  }
  setLabelText(secureHead_.detail, savedStatus);
  const QString passphraseText = tr("Passphrase");
  setLabelText(passphraseLabel_, passphraseText);
  if (passphrase_->accessibleName() != passphraseText) {
    passphrase_->setAccessibleName(passphraseText);
  }
  const QString placeholder = tr("Required to save or unlock mappings");
  if (passphrase_->placeholderText() != placeholder) passphrase_->setPlaceholderText(placeholder);
  // Only a differing text is set, so the cursor stays where the user typed.
  if (passphrase_->text() != qs(privacy.passphrase().view()))
    passphrase_->setText(qs(privacy.passphrase().view()));
  unlock_->setTexts(tr("Unlock"));
  // Unlocking and clearing both act on a saved session, so without one both buttons are off. This
  // state also decides whether Enter in the passphrase field does anything.
  unlock_->setEnabled(privacy.savedSessionAvailable());
  clearSaved_->setTexts(tr("Clear Saved"));
  clearSaved_->setEnabled(privacy.savedSessionAvailable());

  setLabelText(finePrint_, tr("Review before sending sensitive content."));
  setLabelText(version_, tr("Version %1").arg(QString::fromUtf8(kAppVersion)));
  setLabelText(processingLine_.caption, tr("Processing"));
  setLabelText(processingLine_.text, tr("Native desktop app, on this device only"));
  setLabelText(networkLine_.caption, tr("Network"));
  setLabelText(networkLine_.text, tr("No upload, account, analytics, or AI API endpoint"));
  setLabelText(storageLine_.caption, tr("Storage"));
  setLabelText(storageLine_.text,
               tr("Settings and optional encrypted mapping stay on this device"));
  clearLocal_->setTexts(tr("Clear Local Data"));
}

// Takes the state of the switches from the stored settings, together with their labels. This is
// what makes a click visible, as the click handler only passes the new value to the workspace.
void PrivacyPanel::refreshToggles() {
  const Settings& settings = workspace_.privacy().settings();
  thorough_->setState(tr("Thorough detection"), settings.thoroughDetection);
  thorough_->setToolTip(thoroughDetectionTip());
  readable_->setState(tr("Readable placeholders"), settings.readablePlaceholders);
  alteredRestore_->setState(tr("Restore altered placeholders"),
                            settings.restoreAlteredPlaceholders);
  alteredRestore_->setToolTip(
      tr("Also puts values back where the AI changed a placeholder, as in [email 1], EMAIL_1 or "
         "【EMAIL_1】. Off: only placeholders exactly as copied are restored."));
  saveHistory_->setState(tr("Save last mapping"), settings.saveHistory);
  autoClear_->setState(tr("Auto-clear mapping"), settings.autoClearMapping);
  localOnly_->setState(tr("Local Only Mode"), settings.localOnlyMode);
  refreshClearDelay();
}

}  // namespace qq
