/*
 * Builds the window's top bar and keeps it in step with the workspace's models. Clicks call the
 * workspace and don't touch the widgets; the models' change signals then lead to the show
 * functions, which read the new state back. Each show function refreshes one part, and showAll()
 * runs them all at the start and after a language change. The four areas are created once, and
 * setStacked() only moves them between grid cells.
 */
#include "ui/views/top_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/views/elided_label.h"
#include "ui/views/flow_layout.h"
#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

namespace {

// Builds the full class list of a segment button, for example "segment profile-segment active" for
// the chosen one and "segment profile-segment" for the other.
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
  // The subtitle gives way first when the bar is short of room.
  subtitle_ = new ElidedLabel(QStringLiteral("brand-subtitle"));
  subtitle_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  titles->addWidget(subtitle_);
  brandLayout->addWidget(mark);
  brandLayout->addLayout(titles);
  brandLayout->addStretch();

  controls_ = new QWidget(this);
  controls_->setObjectName(QStringLiteral("topbar-center"));
  auto* controlsLayout = new QHBoxLayout(controls_);
  controlsLayout->setContentsMargins(0, 0, 0, 0);
  controlsLayout->setSpacing(10);
  profile_ = new Box(QStringLiteral("segmented"), controls_);
  profile_->setAccessibleName(QStringLiteral("Profile"));
  auto* profileLayout = new QHBoxLayout(profile_);
  profileLayout->setContentsMargins(3, 3, 3, 3);
  profileLayout->setSpacing(2);
  // Both segments start inactive and without text; showAll() at the end of the constructor fills
  // in both.
  general_ = new ActionButton(segmentClasses("profile-segment", false), profile_);
  developer_ = new ActionButton(segmentClasses("profile-segment", false), profile_);
  general_->setObjectName(QStringLiteral("profileGeneral"));
  developer_->setObjectName(QStringLiteral("profileDeveloper"));
  profileLayout->addWidget(general_);
  profileLayout->addWidget(developer_);
  controlsLayout->addWidget(profile_, 0, Qt::AlignVCenter);
  thorough_ = new ToggleRow(controls_);
  thorough_->setObjectName(QStringLiteral("thoroughSwitch"));
  // Replaces the list set by ToggleRow's constructor, so "toggle-row" has to be named again to
  // keep the shared look.
  setClasses(thorough_, QStringLiteral("toggle-row topbar-toggle"));
  // Tightens the margins that ToggleRow gave its layout (12, 10, 12, 10), so the row takes less
  // height in the bar.
  thorough_->layout()->setContentsMargins(10, 4, 8, 4);
  controlsLayout->addWidget(thorough_, 0, Qt::AlignVCenter);
  pills_ = new QWidget(this);
  pills_->setObjectName(QStringLiteral("status-pills"));
  // A flow layout lets the pills wrap when the area is narrower than all of them side by side.
  auto* pillLayout = new FlowLayout(pills_, 5);
  pillLayout->setContentsMargins(0, 0, 0, 0);
  localPill_ = new Pill(pills_);
  mappingPill_ = new Pill(pills_);
  scanPill_ = new Pill(pills_);
  riskPill_ = new Pill(pills_);
  reviewPill_ = new Pill(pills_);
  for (Pill* pill : {localPill_, mappingPill_, scanPill_, riskPill_, reviewPill_}) {
    pillLayout->addWidget(pill);
  }
  localPill_->setObjectName(QStringLiteral("localPill"));
  mappingPill_->setObjectName(QStringLiteral("mappingPill"));
  scanPill_->setObjectName(QStringLiteral("scanPill"));
  riskPill_->setObjectName(QStringLiteral("riskPill"));
  reviewPill_->setObjectName(QStringLiteral("reviewPill"));

  actions_ = new QWidget(this);
  actions_->setObjectName(QStringLiteral("topbar-actions"));
  auto* actionLayout = new QHBoxLayout(actions_);
  actionLayout->setContentsMargins(0, 0, 0, 0);
  actionLayout->setSpacing(10);
  language_ = new Box(QStringLiteral("segmented language-segmented"), actions_);
  auto* languageLayout = new QHBoxLayout(language_);
  languageLayout->setContentsMargins(3, 3, 3, 3);
  languageLayout->setSpacing(2);
  // These two are created without a parent; adding them to languageLayout makes language_ their
  // parent and owner.
  english_ = new ActionButton(Icon::Languages, 15, segmentClasses("language-segment", false));
  chinese_ = new ActionButton(segmentClasses("language-segment", false));
  english_->setObjectName(QStringLiteral("languageEnglish"));
  chinese_->setObjectName(QStringLiteral("languageChinese"));
  // Each language is named in its own script whatever the current one is, so these texts are set
  // once and showAll() leaves them alone.
  english_->setTexts(QStringLiteral("EN"));
  chinese_->setTexts(QStringLiteral("中文"));
  languageLayout->addWidget(english_);
  languageLayout->addWidget(chinese_);
  settings_ = new ActionButton(Icon::Settings, 17, QStringLiteral("ghost-button"), actions_);
  settings_->setObjectName(QStringLiteral("settingsButton"));
  actionLayout->addWidget(language_);
  actionLayout->addWidget(settings_);

  layout_ = new QGridLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setHorizontalSpacing(16);
  layout_->setVerticalSpacing(10);
  // Needs the four areas, the subtitle and the grid, so it comes after all of them are created.
  setStacked(false);

  // The handler only requests the profile; the highlight moves when profileChanged reaches
  // showProfile().
  connect(general_, &QPushButton::clicked, this,
          [this] { workspace_.setProfile(Profile::General); });
  connect(developer_, &QPushButton::clicked, this,
          [this] { workspace_.setProfile(Profile::Developer); });
  // The new value is the opposite of the stored setting, not of the switch, which merely displays
  // what showSettings() last gave it.
  connect(thorough_, &QAbstractButton::clicked, this, [this] {
    workspace_.changeSetting(SettingField::ThoroughDetection,
                             !workspace_.privacy().settings().thoroughDetection);
  });
  connect(english_, &QPushButton::clicked, this, [this] { workspace_.setLanguage(Language::En); });
  connect(chinese_, &QPushButton::clicked, this, [this] { workspace_.setLanguage(Language::Zh); });
  connect(settings_, &QPushButton::clicked, this,
          [this] { workspace_.setActiveTab(Tab::Privacy); });

  const ScanModel& scan = workspace_.scan();
  // Translated texts don't update themselves, so a new language means setting every one of them
  // again.
  connect(&workspace_.window(), &WindowModel::languageChanged, this, [this] { showAll(); });
  connect(&scan, &ScanModel::profileChanged, this, [this] { showProfile(); });
  // One signal serves two widgets: showSettings() updates both the thorough switch and the
  // local-only pill.
  connect(&workspace_.privacy(), &PrivacyModel::settingsChanged, this, [this] { showSettings(); });
  connect(&workspace_.cleaning(), &CleaningModel::mappingsChanged, this,
          [this] { showMappings(); });
  // The scan pill follows two signals, for the source text and for the scan status.
  connect(&scan, &ScanModel::sourceChanged, this, [this] { showScanMode(); });
  connect(&scan, &ScanModel::scanStatusChanged, this, [this] { showScanMode(); });
  connect(&scan, &ScanModel::detectionsChanged, this, [this] { showRisk(); });
  connect(&workspace_.cleaning(), &CleaningModel::readinessChanged, this,
          [this] { showReadiness(); });
  // The signals report later changes only, so the first state has to be read here.
  showAll();
}

// Rebuilds the grid for one row or two. It can be called repeatedly, since it first undoes the
// previous placement.
void TopBar::setStacked(bool stacked) {
  // Takes the areas out of their old cells without deleting them; on the first call there is
  // nothing to take out.
  for (QWidget* area : {brand_, controls_, pills_, actions_}) layout_->removeWidget(area);
  // Column stretches belong to the grid and outlive the widgets. Without this reset, the stretch
  // of column 3 from the one-row form would still take width in the two-row form.
  for (int column = 0; column < 4; ++column) layout_->setColumnStretch(column, 0);
  layout_->addWidget(brand_, 0, 0);
  layout_->addWidget(controls_, 0, 1, Qt::AlignVCenter);
  layout_->setColumnStretch(0, 1);
  // Set before the next call, because keepSubtitleWhole() reads it.
  stacked_ = stacked;
  keepSubtitleWhole();
  layout_->setHorizontalSpacing(stacked ? 10 : 16);
  // Two rows must fit 720 px, so the segmented controls pad less there.
  setClasses(this, stacked ? QStringLiteral("topbar compact") : QStringLiteral("topbar"));
  if (stacked) {
    // The pills wrap on their own row, so the bar never grows past two rows.
    layout_->addWidget(actions_, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    // Spans the three columns used by the upper row, so the pills have the full width before they
    // wrap.
    layout_->addWidget(pills_, 1, 0, 1, 3);
  } else {
    layout_->addWidget(pills_, 0, 2, Qt::AlignVCenter);
    layout_->addWidget(actions_, 0, 3, Qt::AlignRight | Qt::AlignVCenter);
    // Matches the stretch of the brand column, so both ends share the spare width and the controls
    // and pills stay between them.
    layout_->setColumnStretch(3, 1);
  }
}

// Sets the subtitle's minimum width from its current text and font: 150 px of text gives 152 px in
// one row, and 0 when stacked, which lets it elide. It has to run again after a change of text or
// of arrangement.
void TopBar::keepSubtitleWhole() {
  // One row has room for the whole subtitle (the pills wrap instead); two rows at 720 px do not.
  subtitle_->setMinimumWidth(
      stacked_ ? 0 : subtitle_->fontMetrics().horizontalAdvance(subtitle_->text()) + 2);
}

// Sets the fixed labels here and leaves state-dependent texts to the show functions, so those
// texts are also translated anew.
void TopBar::showAll() {
  const Language language = workspace_.window().language();
  subtitle_->setFullText(tr("AI Prompt Privacy Cleaner"));
  // The translated subtitle has another width, so the minimum must be measured again after the
  // text is set.
  keepSubtitleWhole();
  general_->setTexts(tr("General"));
  developer_->setTexts(tr("Developer"));
  language_->setAccessibleName(tr("Language"));
  english_->setClasses(segmentClasses("language-segment", language == Language::En));
  chinese_->setClasses(segmentClasses("language-segment", language == Language::Zh));
  settings_->setTexts(tr("Settings"));
  showProfile();
  showSettings();
  showMappings();
  showScanMode();
  showRisk();
  showReadiness();
}

// Sets both segments each time, so the one that was active before loses its highlight.
void TopBar::showProfile() {
  const Profile profile = workspace_.scan().profile();
  general_->setClasses(segmentClasses("profile-segment", profile == Profile::General));
  developer_->setClasses(segmentClasses("profile-segment", profile == Profile::Developer));
}

void TopBar::showSettings() {
  const Settings& settings = workspace_.privacy().settings();
  thorough_->setState(tr("Thorough"), settings.thoroughDetection);
  thorough_->setToolTip(thoroughDetectionTip());
  const bool localOnly = settings.localOnlyMode;
  // Text and colour change together: positive while local-only mode is on, danger while it is off.
  localPill_->show(Icon::Lock, localOnly ? tr("Local Only") : tr("Local Off"),
                   localOnly ? QStringLiteral("pill positive") : QStringLiteral("pill danger"));
}

void TopBar::showMappings() {
  mappingPill_->show(
      Icon::Layers,
      tr("%n mappings", nullptr, static_cast<int>(workspace_.cleaning().mappings().size())),
      QStringLiteral("pill"));
}

void TopBar::showScanMode() {
  const ScanModel& scan = workspace_.scan();
  // Green is kept for a scan in the Current state; in any other state the pill is neutral, and its
  // label comes from the model.
  scanPill_->show(Icon::Scan, sharedText(scan.scanModeLabel()),
                  scan.scanState() == ScanState::Current ? QStringLiteral("pill positive")
                                                         : QStringLiteral("pill"));
}

// One count decides icon, text and colour: 0 gives a check mark on a positive pill, 1 or more a
// warning triangle on a danger pill.
void TopBar::showRisk() {
  const std::size_t highRisk = workspace_.scan().enabledHighRiskCount();
  riskPill_->show(highRisk > 0 ? Icon::AlertTriangle : Icon::Check,
                  tr("%n high risk", nullptr, static_cast<int>(highRisk)),
                  highRisk > 0 ? QStringLiteral("pill danger") : QStringLiteral("pill positive"));
}

void TopBar::showReadiness() {
  const ReadinessResult& readiness = workspace_.cleaning().readiness();
  // The status name becomes the last class, so the theme can style each readiness status by
  // itself.
  reviewPill_->show(
      Icon::ShieldCheck, sharedText(readiness.title),
      QStringLiteral("pill review-pill ") + qs(readinessStatusName(readiness.status)));
}

}  // namespace qq
