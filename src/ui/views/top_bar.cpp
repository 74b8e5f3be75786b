#include "ui/views/top_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engine/decimal_text.h"
#include "ui/localisation.h"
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
                             !workspace_.privacy().settings().thoroughDetection);
  });
  connect(english_, &QPushButton::clicked, this, [this] { workspace_.setLanguage(Language::En); });
  connect(chinese_, &QPushButton::clicked, this, [this] { workspace_.setLanguage(Language::Zh); });
  connect(settings_, &QPushButton::clicked, this,
          [this] { workspace_.setActiveTab(Tab::Privacy); });

  const ScanModel& scan = workspace_.scan();
  connect(&workspace_.window(), &WindowModel::languageChanged, this, [this] { showAll(); });
  connect(&scan, &ScanModel::profileChanged, this, [this] { showProfile(); });
  connect(&workspace_.privacy(), &PrivacyModel::settingsChanged, this, [this] { showSettings(); });
  connect(&workspace_.cleaning(), &CleaningModel::mappingsChanged, this,
          [this] { showMappings(); });
  connect(&scan, &ScanModel::sourceChanged, this, [this] { showScanMode(); });
  connect(&scan, &ScanModel::scanStatusChanged, this, [this] { showScanMode(); });
  connect(&scan, &ScanModel::detectionsChanged, this, [this] { showRisk(); });
  connect(&workspace_.cleaning(), &CleaningModel::readinessChanged, this,
          [this] { showReadiness(); });
  showAll();
}

void TopBar::setStacked(bool stacked) {
  layout_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  layout_->setAlignment(centre_, stacked ? Qt::AlignLeft : Qt::AlignCenter);
  // Stacked, the actions keep their natural width at the left; side by side they fill their
  // column and sit at its right end.
  layout_->setAlignment(actions_, stacked ? Qt::AlignLeft : Qt::Alignment());
}

void TopBar::showAll() {
  const Language language = workspace_.window().language();
  setLabelText(subtitle_, t(workspace_, u"AI Prompt Privacy Cleaner"));
  general_->setTexts(t(workspace_, u"General"));
  developer_->setTexts(t(workspace_, u"Developer"));
  language_->setAccessibleName(t(workspace_, u"Language"));
  english_->setClasses(segmentClasses("language-segment", language == Language::En));
  chinese_->setClasses(segmentClasses("language-segment", language == Language::Zh));
  settings_->setTexts(t(workspace_, u"Settings"));
  showProfile();
  showSettings();
  showMappings();
  showScanMode();
  showRisk();
  showReadiness();
}

void TopBar::showProfile() {
  const Profile profile = workspace_.scan().profile();
  general_->setClasses(segmentClasses("profile-segment", profile == Profile::General));
  developer_->setClasses(segmentClasses("profile-segment", profile == Profile::Developer));
}

void TopBar::showSettings() {
  const Settings& settings = workspace_.privacy().settings();
  thorough_->setState(t(workspace_, u"Thorough"), settings.thoroughDetection);
  thorough_->setToolTip(t(workspace_, kThoroughDetectionTip));
  const bool localOnly = settings.localOnlyMode;
  localPill_->show(Icon::Lock, t(workspace_, localOnly ? u"Local Only" : u"Local Off"),
                   localOnly ? QStringLiteral("pill positive") : QStringLiteral("pill danger"));
}

void TopBar::showMappings() {
  mappingPill_->show(
      Icon::Layers,
      qs(decimalText(workspace_.cleaning().mappings().size())) + u' ' + t(workspace_, u"mappings"),
      QStringLiteral("pill"));
}

void TopBar::showScanMode() {
  const ScanModel& scan = workspace_.scan();
  scanPill_->show(Icon::Scan, t(workspace_, scan.scanModeLabel()),
                  scan.scanState() == ScanState::Current ? QStringLiteral("pill positive")
                                                         : QStringLiteral("pill"));
}

void TopBar::showRisk() {
  const std::size_t highRisk = workspace_.scan().enabledHighRiskCount();
  riskPill_->show(highRisk > 0 ? Icon::AlertTriangle : Icon::Check,
                  qs(decimalText(highRisk)) + u' ' + t(workspace_, u"high risk"),
                  highRisk > 0 ? QStringLiteral("pill danger") : QStringLiteral("pill positive"));
}

void TopBar::showReadiness() {
  const ReadinessResult& readiness = workspace_.cleaning().readiness();
  reviewPill_->show(
      Icon::ShieldCheck, t(workspace_, readiness.title),
      QStringLiteral("pill review-pill ") + qs(readinessStatusName(readiness.status)));
}

}  // namespace qq
