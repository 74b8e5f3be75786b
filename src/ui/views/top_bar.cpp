#include "ui/views/top_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/views/flow_layout.h"
#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

namespace {

QString segmentClasses(const char* kind, bool active) {
  return QStringLiteral("segment %1%2").arg(QLatin1String(kind), active ? " active" : "");
}

}  // namespace

TopBar::TopBar(Workspace& workspace, QWidget* parent) : QWidget(parent), workspace_(workspace) {
  setObjectName(QStringLiteral("topbar"));
  setClasses(this, QStringLiteral("topbar"));

  brand_ = new QWidget(this);
  auto* brandLayout = new QHBoxLayout(brand_);
  brandLayout->setContentsMargins(0, 0, 0, 0);
  brandLayout->setSpacing(12);
  auto* mark = new Box(QStringLiteral("brand-mark"), brand_);
  mark->setFixedSize(42, 42);
  auto* markLayout = new QHBoxLayout(mark);
  markLayout->setContentsMargins(0, 0, 0, 0);
  markLayout->addWidget(makeIconLabel(Icon::ShieldCheck, palette::color(palette::kTealDark), 20), 0,
                        Qt::AlignCenter);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  titles->addWidget(makeLabel(QStringLiteral("QuietQuill"), QStringLiteral("brand-title")));
  subtitle_ = makeLabel({}, QStringLiteral("brand-subtitle"));
  titles->addWidget(subtitle_);
  brandLayout->addWidget(mark);
  brandLayout->addLayout(titles);
  brandLayout->addStretch();

  centre_ = new QWidget(this);
  centre_->setObjectName(QStringLiteral("topbar-center"));
  auto* centreLayout = new QHBoxLayout(centre_);
  centreLayout->setContentsMargins(0, 0, 0, 0);
  centreLayout->setSpacing(10);
  profile_ = new Box(QStringLiteral("segmented"), centre_);
  profile_->setAccessibleName(QStringLiteral("Profile"));
  auto* profileLayout = new QHBoxLayout(profile_);
  profileLayout->setContentsMargins(3, 3, 3, 3);
  profileLayout->setSpacing(2);
  general_ = new ActionButton(segmentClasses("profile-segment", false), profile_);
  developer_ = new ActionButton(segmentClasses("profile-segment", false), profile_);
  general_->setObjectName(QStringLiteral("profileGeneral"));
  developer_->setObjectName(QStringLiteral("profileDeveloper"));
  profileLayout->addWidget(general_);
  profileLayout->addWidget(developer_);
  centreLayout->addWidget(profile_, 0, Qt::AlignVCenter);
  thorough_ = new ToggleRow(centre_);
  thorough_->setObjectName(QStringLiteral("thoroughSwitch"));
  setClasses(thorough_, QStringLiteral("toggle-row topbar-toggle"));
  thorough_->layout()->setContentsMargins(10, 4, 8, 4);
  centreLayout->addWidget(thorough_, 0, Qt::AlignVCenter);
  auto* pills = new QWidget(centre_);
  pills->setObjectName(QStringLiteral("status-pills"));
  auto* pillLayout = new FlowLayout(pills, 5);
  pillLayout->setContentsMargins(0, 0, 0, 0);
  localPill_ = new Pill(pills);
  mappingPill_ = new Pill(pills);
  scanPill_ = new Pill(pills);
  riskPill_ = new Pill(pills);
  reviewPill_ = new Pill(pills);
  for (Pill* pill : {localPill_, mappingPill_, scanPill_, riskPill_, reviewPill_}) {
    pillLayout->addWidget(pill);
  }
  localPill_->setObjectName(QStringLiteral("localPill"));
  mappingPill_->setObjectName(QStringLiteral("mappingPill"));
  scanPill_->setObjectName(QStringLiteral("scanPill"));
  riskPill_->setObjectName(QStringLiteral("riskPill"));
  reviewPill_->setObjectName(QStringLiteral("reviewPill"));
  centreLayout->addWidget(pills);

  actions_ = new QWidget(this);
  actions_->setObjectName(QStringLiteral("topbar-actions"));
  auto* actionLayout = new QHBoxLayout(actions_);
  actionLayout->setContentsMargins(0, 0, 0, 0);
  actionLayout->setSpacing(10);
  language_ = new Box(QStringLiteral("segmented language-segmented"), actions_);
  auto* languageLayout = new QHBoxLayout(language_);
  languageLayout->setContentsMargins(3, 3, 3, 3);
  languageLayout->setSpacing(2);
  english_ = new ActionButton(Icon::Languages, 15, segmentClasses("language-segment", false));
  chinese_ = new ActionButton(segmentClasses("language-segment", false));
  english_->setObjectName(QStringLiteral("languageEnglish"));
  chinese_->setObjectName(QStringLiteral("languageChinese"));
  english_->setTexts(QStringLiteral("EN"));
  chinese_->setTexts(QStringLiteral("中文"));
  languageLayout->addWidget(english_);
  languageLayout->addWidget(chinese_);
  settings_ = new ActionButton(Icon::Settings, 17, QStringLiteral("ghost-button"), actions_);
  settings_->setObjectName(QStringLiteral("settingsButton"));
  actionLayout->addStretch();
  actionLayout->addWidget(language_);
  actionLayout->addWidget(settings_);

  layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(16);
  layout_->addWidget(brand_, 1);
  layout_->addWidget(centre_, 0, Qt::AlignCenter);
  layout_->addWidget(actions_, 1);

  connect(general_, &QPushButton::clicked, this,
          [this] { workspace_.setProfile(Profile::General); });
  connect(developer_, &QPushButton::clicked, this,
          [this] { workspace_.setProfile(Profile::Developer); });
  connect(thorough_, &QAbstractButton::clicked, this, [this] {
    workspace_.changeSetting(SettingField::ThoroughDetection,
                             !workspace_.state().settings.thoroughDetection);
  });
  connect(english_, &QPushButton::clicked, this, [this] { workspace_.setLanguage(Language::En); });
  connect(chinese_, &QPushButton::clicked, this, [this] { workspace_.setLanguage(Language::Zh); });
  connect(settings_, &QPushButton::clicked, this,
          [this] { workspace_.setActiveTab(Tab::Privacy); });
  refresh();
}

void TopBar::setStacked(bool stacked) {
  layout_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  layout_->setAlignment(centre_, stacked ? Qt::AlignLeft : Qt::AlignCenter);
  // Stacked, the actions keep their natural width at the left; side by side they fill their
  // column and sit at its right end.
  layout_->setAlignment(actions_, stacked ? Qt::AlignLeft : Qt::Alignment());
}

void TopBar::refresh() {
  const WorkspaceState& state = workspace_.state();
  const Derivation& derived = workspace_.derived();

  setLabelText(subtitle_, tr("AI Prompt Privacy Cleaner"));
  general_->setTexts(tr("General"));
  developer_->setTexts(tr("Developer"));
  general_->setClasses(segmentClasses("profile-segment", state.profile == Profile::General));
  developer_->setClasses(segmentClasses("profile-segment", state.profile == Profile::Developer));

  thorough_->setState(tr("Thorough"), state.settings.thoroughDetection);
  thorough_->setToolTip(thoroughDetectionTip());

  const bool localOnly = state.settings.localOnlyMode;
  localPill_->show(Icon::Lock, localOnly ? tr("Local Only") : tr("Local Off"),
                   localOnly ? QStringLiteral("pill positive") : QStringLiteral("pill danger"));
  mappingPill_->show(Icon::Layers,
                     tr("%n mappings", nullptr, static_cast<int>(state.mappings.size())),
                     QStringLiteral("pill"));
  scanPill_->show(Icon::Scan, sharedText(workspace_.scanModeLabel()),
                  state.scanState == ScanState::Current ? QStringLiteral("pill positive")
                                                        : QStringLiteral("pill"));
  const std::size_t highRisk = derived.enabledHighRiskCount();
  riskPill_->show(highRisk > 0 ? Icon::AlertTriangle : Icon::Check,
                  tr("%n high risk", nullptr, static_cast<int>(highRisk)),
                  highRisk > 0 ? QStringLiteral("pill danger") : QStringLiteral("pill positive"));
  const ReadinessResult& readiness = derived.readiness();
  reviewPill_->show(
      Icon::ShieldCheck, sharedText(readiness.title),
      QStringLiteral("pill review-pill ") + qs(readinessStatusName(readiness.status)));

  language_->setAccessibleName(tr("Language"));
  english_->setClasses(segmentClasses("language-segment", state.language == Language::En));
  chinese_->setClasses(segmentClasses("language-segment", state.language == Language::Zh));
  settings_->setTexts(tr("Settings"));
}

}  // namespace qq
