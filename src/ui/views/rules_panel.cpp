/*
 * Edits one draft rule in a form and shows the saved rules in a list below it, with the workspace
 * holding all of that state. Each form edit copies the draft, changes one field and hands it back,
 * while buttons, row clicks and keys call a workspace operation directly. These handlers do not
 * write to the widgets; refresh() reads the workspace again and sets texts, values and visibility.
 * The constructor leaves the captions empty, so refresh() has to run once before the panel is
 * shown, and again when the rules, the draft, the scan results or the language change.
 */
#include "ui/views/rules_panel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <QGridLayout>
#include <QHBoxLayout>

#include "engine/scan.h"
#include "ui/messages.h"
#include "ui/shared_text.h"
#include "ui/views/rules_delegate.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

namespace {

// The types a rule can be given in the form, in the order the list shows them.
constexpr std::array<std::u16string_view, 17> kRuleTypes = {u"CUSTOM",
                                                            u"PERSON",
                                                            u"CHINA_ID_CARD",
                                                            u"ADDRESS",
                                                            u"COMPANY",
                                                            u"BANK_CARD",
                                                            u"SOCIAL_CREDIT_CODE",
                                                            u"EMAIL",
                                                            u"PHONE",
                                                            u"WECHAT_ID",
                                                            u"QQ_ID",
                                                            u"WECHAT_WORK_ID",
                                                            u"URL_PARAM",
                                                            u"SECRET",
                                                            u"API_KEY",
                                                            u"DATABASE_URL",
                                                            u"IP_ADDRESS"};

// The same in every language, unlike the name placeholder, so the constructor sets it once and
// refreshFields() leaves it alone.
constexpr std::u16string_view kPatternExample = u"Acme Robotics";

// The column is returned without a parent, and the addLayout() call that receives it takes
// ownership. The buddy link lets a mnemonic in the caption move the focus to the field.
QVBoxLayout* labelledField(QLabel* label, QWidget* field) {
  auto* column = new QVBoxLayout;
  column->setSpacing(5);
  label->setBuddy(field);
  column->addWidget(label);
  column->addWidget(field);
  return column;
}

}  // namespace

RulesPanel::RulesPanel(ViewEnv env, QWidget* parent) : Panel(env, parent) {
  setClasses(this, QStringLiteral("rules-panel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(12);

  auto* fields = new QVBoxLayout;
  fields->setSpacing(10);
  nameLabel_ = makeLabel({}, QStringLiteral("field-label"), this);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("ruleName"));
  patternLabel_ = makeLabel({}, QStringLiteral("field-label"), this);
  pattern_ = new QLineEdit(this);
  pattern_->setObjectName(QStringLiteral("rulePattern"));
  pattern_->setPlaceholderText(qs(kPatternExample));
  fields->addLayout(labelledField(nameLabel_, name_));
  fields->addLayout(labelledField(patternLabel_, pattern_));
  layout->addLayout(fields);

  auto* inline_ = new QGridLayout;
  inline_->setHorizontalSpacing(10);
  modeLabel_ = makeLabel({}, QStringLiteral("field-label"), this);
  mode_ = new QComboBox(this);
  mode_->setObjectName(QStringLiteral("ruleMode"));
  // The entries start without text because refreshFields() writes it by position, so Keyword must
  // stay at 0 and Regex at 1. The mode itself is kept as item data, which the handler reads and
  // findData() searches.
  mode_->addItem(QString(), QVariant::fromValue(RuleMode::Keyword));
  mode_->addItem(QString(), QVariant::fromValue(RuleMode::Regex));
  typeLabel_ = makeLabel({}, QStringLiteral("field-label"), this);
  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("ruleType"));
  // Item data holds the type code, and refreshTypeList() fills in the visible title. These entries
  // take the indexes 0 to 16, so a type added later lands at 17.
  for (std::u16string_view code : kRuleTypes) type_->addItem(QString(), qs(code));
  inline_->addLayout(labelledField(modeLabel_, mode_), 0, 0);
  inline_->addLayout(labelledField(typeLabel_, type_), 0, 1);
  inline_->setColumnStretch(0, 1);
  inline_->setColumnStretch(1, 1);
  layout->addLayout(inline_);

  caseSensitive_ = new QCheckBox(this);
  caseSensitive_->setObjectName(QStringLiteral("ruleCaseSensitive"));
  setClasses(caseSensitive_, QStringLiteral("check-row"));
  layout->addWidget(caseSensitive_);

  tester_ = new RuleTesterView(workspace_, this);
  layout->addWidget(tester_);

  auto* formActions = new QHBoxLayout;
  formActions->setSpacing(8);
  save_ = new ActionButton(Icon::Plus, 17, QStringLiteral("primary-button full"), this);
  save_->setObjectName(QStringLiteral("addRuleButton"));
  cancel_ = new ActionButton(Icon::Cross, 16, QStringLiteral("secondary-button"), this);
  cancel_->setObjectName(QStringLiteral("cancelEditButton"));
  // The stretch gives save_ the spare width, which is the whole row while cancel_ is hidden.
  formActions->addWidget(save_, 1);
  formActions->addWidget(cancel_);
  layout->addLayout(formActions);

  auto* backup = new QGridLayout;
  backup->setHorizontalSpacing(8);
  import_ = new ActionButton(Icon::FileUp, 15, QStringLiteral("ghost-button"), this);
  import_->setObjectName(QStringLiteral("importRulesButton"));
  export_ = new ActionButton(Icon::Download, 15, QStringLiteral("ghost-button"), this);
  export_->setObjectName(QStringLiteral("exportRulesButton"));
  backup->addWidget(import_, 0, 0);
  backup->addWidget(export_, 0, 1);
  layout->addLayout(backup);

  empty_ = makeLabel({}, QStringLiteral("empty-state"), this);
  empty_->setObjectName(QStringLiteral("rulesEmpty"));
  layout->addWidget(empty_);
  list_ = new RowListView(this);
  list_->setObjectName(QStringLiteral("ruleList"));
  model_ = new RuleListModel(list_);
  // setItemDelegate() does not take ownership, so the list is also passed as the parent that
  // deletes the delegate.
  list_->setItemDelegate(new RulesDelegate(list_));
  list_->setModel(model_);
  list_->onClick([this](const QModelIndex& index, const QPoint& at) { clickRow(index, at); });
  list_->onKey([this](const QModelIndex& index, int key) { return keyOnRow(index, key); });
  layout->addWidget(list_);
  layout->addStretch();

  // textEdited, activated and clicked report user input and stay silent on setText(),
  // setCurrentIndex() and setChecked(). A refresh can therefore set the fields without being taken
  // for an edit; textChanged would also report the texts that refreshFields() sets.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    changeDraft([&](CustomRule& draft) { draft.name = text.toStdU16String(); });
  });
  connect(pattern_, &QLineEdit::textEdited, this, [this](const QString& text) {
    changeDraft([&](CustomRule& draft) { draft.pattern = text.toStdU16String(); });
  });
  connect(mode_, &QComboBox::activated, this, [this](int index) {
    changeDraft([&](CustomRule& draft) { draft.mode = mode_->itemData(index).value<RuleMode>(); });
  });
  connect(type_, &QComboBox::activated, this, [this](int index) {
    changeDraft([&](CustomRule& draft) {
      draft.type = type_->itemData(index).toString().toStdU16String();
    });
  });
  connect(caseSensitive_, &QCheckBox::clicked, this, [this](bool checked) {
    changeDraft([&](CustomRule& draft) { draft.caseSensitive = checked; });
  });
  connect(save_, &QPushButton::clicked, this, [this] { workspace_.saveDraftRule(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { workspace_.cancelRuleEdit(); });
  connect(import_, &QPushButton::clicked, this, [this] { importRules(); });
  connect(export_, &QPushButton::clicked, this, [this] { workspace_.exportRulesFile(); });
}

// Works on a copy and hands the whole rule back through setDraft(), so that is the single way for
// a form edit to reach the workspace. Fields the callback leaves alone keep their values: typing a
// name carries the current pattern, mode and type along.
void RulesPanel::changeDraft(const std::function<void(CustomRule&)>& change) {
  CustomRule draft = workspace_.rules().draft();
  change(draft);
  workspace_.setDraft(std::move(draft));
}

void RulesPanel::importRules() {
  // The chooser asks anew each time, so the same file chosen twice imports twice.
  const QStringList paths = env_.chooser.choose(this, FileChooser::Kind::RulesBackup, false);
  // An empty list imports nothing; otherwise the first path alone is used.
  if (!paths.isEmpty()) workspace_.importRulesFile(paths.first());
}

// Keeps no record of what changed, so each run goes over the form, the buttons and the list. That
// is why the form values are compared before they are written.
void RulesPanel::refresh() {
  refreshFields();

  const RulesModel& rules = workspace_.rules();
  // An id is present while an existing rule is being edited. The save button calls saveDraftRule()
  // either way and changes just its icon and text, while the cancel button is visible in this
  // state alone.
  const bool editing = rules.editingRuleId().has_value();
  save_->setLineIcon(editing ? Icon::Check : Icon::Plus);
  save_->setTexts(editing ? tr("Update Rule") : tr("Add Custom Rule"));
  cancel_->setTexts(tr("Cancel"));
  cancel_->setVisible(editing);
  import_->setTexts(tr("Import JSON"));
  export_->setTexts(tr("Export Rules"));
  // An empty list leaves nothing to export, while import stays available.
  export_->setEnabled(!rules.list().empty());
  feedList();
}

void RulesPanel::refreshFields() {
  const CustomRule& draft = workspace_.rules().draft();
  // The caption doubles as the field's accessible name, so a screen reader announces the word that
  // is on screen. Both depend on the language and are therefore set here, not in the constructor.
  auto label = [](QLabel* caption, QWidget* field, const QString& text) {
    setLabelText(caption, text);
    if (field->accessibleName() != text) field->setAccessibleName(text);
  };
  label(nameLabel_, name_, tr("Name"));
  label(patternLabel_, pattern_, tr("Pattern"));
  label(modeLabel_, mode_, tr("Mode"));
  label(typeLabel_, type_, tr("Type"));

  // The rule name placeholder is one of the texts composed per language.
  const QString namePlaceholder = qs(ruleNamePlaceholder());
  if (name_->placeholderText() != namePlaceholder) name_->setPlaceholderText(namePlaceholder);
  // Only a differing text is set, so the cursor stays where the user typed.
  if (name_->text() != qs(draft.name)) name_->setText(qs(draft.name));
  if (pattern_->text() != qs(draft.pattern)) pattern_->setText(qs(draft.pattern));

  mode_->setItemText(0, tr("Keyword"));
  mode_->setItemText(1, tr("Regex"));
  // A draft with RuleMode::Regex gives index 1. For a mode without an entry findData() gives -1,
  // which leaves the box with no selection.
  const int modeIndex = mode_->findData(QVariant::fromValue(draft.mode));
  if (mode_->currentIndex() != modeIndex) mode_->setCurrentIndex(modeIndex);
  refreshTypeList(draft);

  const QString caseText = tr("Case sensitive");
  if (caseSensitive_->text() != caseText) caseSensitive_->setText(caseText);
  if (caseSensitive_->isChecked() != draft.caseSensitive) {
    caseSensitive_->setChecked(draft.caseSensitive);
  }
}

// Leaves the box with 17 entries, or 18 when the draft has a type of its own. The steps depend on
// their order: the draft's type needs an entry before findData() can select it, and a new entry
// has no title until the loop has run.
void RulesPanel::refreshTypeList(const CustomRule& draft) {
  // A rule from a backup may carry a type the form does not offer; it shows as an extra
  // entry while that rule is being edited.
  const int offered = static_cast<int>(kRuleTypes.size());
  // The codes are compared exactly, so a type that differs just in letter case counts as not
  // offered.
  const bool known =
      std::find(kRuleTypes.begin(), kRuleTypes.end(), draft.type) != kRuleTypes.end();
  // Removing at index 17 until 17 entries remain drops the extra one and leaves 0 to 16 untouched.
  if (known) {
    while (type_->count() > offered) type_->removeItem(offered);
  } else if (type_->count() == offered) {
    type_->addItem(QString(), qs(draft.type));
  } else {
    // An earlier draft already added the extra entry, so its code is replaced in place and the
    // count stays at 18. It keeps the old title until the loop below compares it with the new
    // code.
    type_->setItemData(offered, qs(draft.type));
  }
  for (int i = 0; i < type_->count(); ++i) {
    // Titles come from the stored code, so the extra entry is handled like the offered ones.
    const QString title = sharedText(titleCaseType(type_->itemData(i).toString().toStdU16String()));
    if (type_->itemText(i) != title) type_->setItemText(i, title);
  }
  // The branches above have given the draft's type an entry, so the search finds it.
  const int typeIndex = type_->findData(qs(draft.type));
  if (type_->currentIndex() != typeIndex) type_->setCurrentIndex(typeIndex);
}

// Shows either the empty note or the list, never both, then hands the model its data even when
// there are no rules.
void RulesPanel::feedList() {
  const std::vector<CustomRule>& rules = workspace_.rules().list();
  setLabelText(empty_, tr("No custom rules"));
  empty_->setVisible(rules.empty());
  list_->setVisible(!rules.empty());
  model_->setRules(rules, workspace_.window().language());
  // Incomplete rule ids count only while the scan is usable. Otherwise the model is still called,
  // with an empty vector, so it is not left with the ids of an earlier refresh.
  const ScanModel& scan = workspace_.scan();
  model_->setStoppedEarly(scan.scanUsable() ? scan.incompleteRuleIds()
                                            : std::vector<std::u16string>{});
}

// Asks the delegate where a row of this size has its parts and compares the click with them. The
// point must be relative to the row's top left corner, as those rectangles are. A click outside
// all three does nothing.
void RulesPanel::clickRow(const QModelIndex& index, const QPoint& at) {
  const QSize size = list_->visualRect(index).size();
  // This is a copy, so it stays valid even if the call below changes the model behind the index.
  const std::u16string id = index.data(RuleListModel::RuleIdRole).toString().toStdU16String();
  if (RulesDelegate::switchRect(size).contains(at)) {
    workspace_.toggleRule(id);
  } else if (RulesDelegate::editRect(size).contains(at)) {
    workspace_.editRule(id);
  } else if (RulesDelegate::removeRect(size).contains(at)) {
    workspace_.removeRule(id);
  }
}

// Offers the same three operations as clickRow(). The result tells the list whether the key was
// used: false means that nothing was done with it.
bool RulesPanel::keyOnRow(const QModelIndex& index, int key) {
  const std::u16string id = index.data(RuleListModel::RuleIdRole).toString().toStdU16String();
  switch (key) {
    case Qt::Key_Space:
      workspace_.toggleRule(id);
      return true;
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      workspace_.editRule(id);
      return true;
    case Qt::Key_Delete:
      workspace_.removeRule(id);
      return true;
    default:
      return false;
  }
}

}  // namespace qq
