/*
 * Builds the readiness review once and afterwards updates it in place. The constructor creates the
 * widgets with empty texts and wires each button to a workspace call; refresh() then reads the
 * readiness result and the source text and fills in texts, icons, style classes and enabled
 * states. A click changes the workspace and not the panel, so its effect shows here at the next
 * refresh(). The statuses last drawn are remembered, so icons and classes are redone on a change
 * of status, while texts are set on every pass.
 */
#include "ui/views/review_panel.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engine/whitespace.h"
#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

namespace {

// Idle leaves the switch and takes the last return, which also gives a value outside the enum an
// icon. There is no default label, so a compiler that warns about unhandled enumerators will point
// here when a status is added.
Icon heroIcon(ReadinessStatus status) {
  switch (status) {
    case ReadinessStatus::Ready:
      return Icon::Check;
    case ReadinessStatus::NeedsReview:
      return Icon::AlertTriangle;
    case ReadinessStatus::Blocked:
      return Icon::Cross;
    case ReadinessStatus::Idle:
      break;
  }
  return Icon::ShieldCheck;
}

// Gives the palette's text constant; refresh() turns it into a colour through palette::color when
// it draws the icon. Keep the cases in step with heroIcon, since both are read for the same
// status.
const char* heroColour(ReadinessStatus status) {
  switch (status) {
    case ReadinessStatus::Ready:
      return palette::kGreen;
    case ReadinessStatus::NeedsReview:
      return palette::kAmber;
    case ReadinessStatus::Blocked:
      return palette::kRed;
    case ReadinessStatus::Idle:
      break;
  }
  return palette::kTealDark;
}

// Fail shares the last return with any value outside the enum, so an unexpected status is drawn as
// a failure and not as a pass.
Icon checkIcon(CheckStatus status) {
  switch (status) {
    case CheckStatus::Pass:
      return Icon::Check;
    case CheckStatus::Warn:
      return Icon::AlertTriangle;
    case CheckStatus::Fail:
      break;
  }
  return Icon::Cross;
}

// Falls back to red for the same reason as checkIcon falls back to the cross: icon and colour must
// agree.
const char* checkColour(CheckStatus status) {
  switch (status) {
    case CheckStatus::Pass:
      return palette::kGreen;
    case CheckStatus::Warn:
      return palette::kAmber;
    case CheckStatus::Fail:
      break;
  }
  return palette::kRed;
}

// A round icon: the drawing centred in a circle the theme paints.
QLabel* makeRoundIcon(const QString& classes, int diameter, QWidget* parent) {
  auto* label = new QLabel(parent);
  setClasses(label, classes);
  label->setFixedSize(diameter, diameter);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The label starts empty and wraps, so a long translated text makes its row taller instead of
// widening the panel.
QLabel* wrappingLabel(const QString& classes, QWidget* parent) {
  QLabel* label = makeLabel({}, classes, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// Every widget is given a parent, so Qt deletes it with the panel and the raw member pointers need
// no cleanup. Visible order from top to bottom is the order of the addWidget calls on the outer
// layout.
ReviewPanel::ReviewPanel(ViewEnv env, QWidget* parent) : Panel(env, parent) {
  setClasses(this, QStringLiteral("review-panel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(12);

  // The idle class gives the hero a look before the first refresh. The icon has no pixmap yet at
  // this point, which is why shownStatus_ starts empty rather than as Idle.
  hero_ = new Box(QStringLiteral("review-hero idle"), this);
  hero_->setObjectName(QStringLiteral("reviewHero"));
  auto* heroLayout = new QHBoxLayout(hero_);
  heroLayout->setContentsMargins(12, 12, 12, 12);
  heroLayout->setSpacing(12);
  heroIcon_ = makeRoundIcon(QStringLiteral("review-hero-icon"), 36, hero_);
  // Aligned to the top, so the icon stays beside the title when the detail wraps over several
  // lines.
  heroLayout->addWidget(heroIcon_, 0, Qt::AlignTop);
  // Created without a parent; addLayout below hands it over to heroLayout.
  auto* heroText = new QVBoxLayout;
  heroText->setSpacing(2);
  heroTitle_ = wrappingLabel(QStringLiteral("title"), hero_);
  heroDetail_ = wrappingLabel(QStringLiteral("detail"), hero_);
  heroText->addWidget(heroTitle_);
  heroText->addWidget(heroDetail_);
  heroLayout->addLayout(heroText, 1);
  layout->addWidget(hero_);

  auto* stats = new QWidget(this);
  stats->setObjectName(QStringLiteral("review-stats"));
  auto* statsLayout = new QHBoxLayout(stats);
  statsLayout->setContentsMargins(0, 0, 0, 0);
  statsLayout->setSpacing(8);
  // Takes the two pointers by reference because it assigns the members themselves. They hold no
  // value before the call, so both addStat calls must stay in the constructor. The equal stretch
  // of 1 makes the two tiles equally wide.
  auto addStat = [&](QLabel*& count, QLabel*& label, const QString& name) {
    auto* tile = new Box(QStringLiteral("tile stat-tile"), stats);
    tile->setObjectName(name);
    auto* tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(12, 10, 12, 10);
    tileLayout->setSpacing(2);
    count = makeLabel({}, QStringLiteral("stat-count"), tile);
    count->setObjectName(QStringLiteral("statCount"));
    label = makeLabel({}, QStringLiteral("tile-label"), tile);
    tileLayout->addWidget(count);
    tileLayout->addWidget(label);
    statsLayout->addWidget(tile, 1);
  };
  addStat(enabledCount_, enabledLabel_, QStringLiteral("enabledStat"));
  addStat(disabledHighRiskCount_, disabledHighRiskLabel_, QStringLiteral("disabledHighRiskStat"));
  layout->addWidget(stats);

  auto* checks = new QWidget(this);
  checks->setObjectName(QStringLiteral("review-checks"));
  auto* checksLayout = new QVBoxLayout(checks);
  checksLayout->setContentsMargins(0, 0, 0, 0);
  checksLayout->setSpacing(6);
  // Iterates by reference so that the new widgets land in checks_. All six rows are built here,
  // before any result is known, and refresh() fills them by position.
  for (CheckRow& row : checks_) {
    row.box = new Box(QStringLiteral("review-check"), checks);
    row.box->setObjectName(QStringLiteral("reviewCheck"));
    auto* rowLayout = new QHBoxLayout(row.box);
    rowLayout->setContentsMargins(10, 8, 10, 8);
    rowLayout->setSpacing(10);
    row.icon = makeRoundIcon(QStringLiteral("check-icon"), 26, row.box);
    rowLayout->addWidget(row.icon, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    row.label = wrappingLabel(QStringLiteral("title"), row.box);
    row.detail = wrappingLabel(QStringLiteral("detail"), row.box);
    text->addWidget(row.label);
    text->addWidget(row.detail);
    rowLayout->addLayout(text, 1);
    checksLayout->addWidget(row.box);
  }
  layout->addWidget(checks);

  auto* actions = new QWidget(this);
  actions->setObjectName(QStringLiteral("review-actions"));
  auto* actionLayout = new QGridLayout(actions);
  actionLayout->setContentsMargins(0, 0, 0, 0);
  actionLayout->setSpacing(8);
  scan_ = new ActionButton(Icon::Scan, 16, QStringLiteral("secondary-button"), actions);
  cleanAndCopy_ =
      new ActionButton(Icon::ClipboardCheck, 17, QStringLiteral("primary-button"), actions);
  copy_ = new ActionButton(Icon::Clipboard, 16, QStringLiteral("secondary-button"), actions);
  scan_->setObjectName(QStringLiteral("reviewScanButton"));
  cleanAndCopy_->setObjectName(QStringLiteral("reviewCleanButton"));
  copy_->setObjectName(QStringLiteral("reviewCopyButton"));
  actionLayout->addWidget(scan_, 0, 0);
  actionLayout->addWidget(cleanAndCopy_, 0, 1);
  actionLayout->addWidget(copy_, 0, 2);
  // Equal stretch shares the spare width evenly among the three buttons, whatever the length of
  // their translated texts.
  for (int column = 0; column < 3; ++column) actionLayout->setColumnStretch(column, 1);
  layout->addWidget(actions);

  auto* links = new QWidget(this);
  links->setObjectName(QStringLiteral("review-links"));
  auto* linkLayout = new QGridLayout(links);
  linkLayout->setContentsMargins(0, 0, 0, 0);
  linkLayout->setSpacing(8);
  openDetections_ = new ActionButton(Icon::Search, 15, QStringLiteral("ghost-button"), links);
  openMapping_ = new ActionButton(Icon::Layers, 15, QStringLiteral("ghost-button"), links);
  openDetections_->setObjectName(QStringLiteral("openDetectionsButton"));
  openMapping_->setObjectName(QStringLiteral("openMappingButton"));
  linkLayout->addWidget(openDetections_, 0, 0);
  linkLayout->addWidget(openMapping_, 0, 1);
  linkLayout->setColumnStretch(0, 1);
  linkLayout->setColumnStretch(1, 1);
  layout->addWidget(links);
  // The stretch at the end takes up spare height, so the sections stay together at the top of a
  // tall panel.
  layout->addStretch();

  connect(scan_, &QPushButton::clicked, this, [this] { workspace_.runScan(true); });
  connect(cleanAndCopy_, &QPushButton::clicked, this, [this] { workspace_.cleanAndCopy(); });
  connect(copy_, &QPushButton::clicked, this, [this] { workspace_.copyCleanedText(); });
  connect(openDetections_, &QPushButton::clicked, this,
          [this] { workspace_.setActiveTab(Tab::Detections); });
  connect(openMapping_, &QPushButton::clicked, this,
          [this] { workspace_.setActiveTab(Tab::Mapping); });
}

// May run any number of times: a pass that finds the same statuses leaves icons and classes alone
// and just sets texts and enabled states again.
void ReviewPanel::refresh() {
  const ReadinessResult& readiness = workspace_.cleaning().readiness();

  // An empty optional differs from every status, so the first pass always draws. If it finds Idle,
  // the shield is set then; a second Idle pass skips the block.
  if (shownStatus_ != readiness.status) {
    shownStatus_ = readiness.status;
    // The status name doubles as a style class, so it has to match the names the theme uses. The
    // base class is passed along with it.
    setClasses(hero_, QStringLiteral("review-hero ") + qs(readinessStatusName(readiness.status)));
    heroIcon_->setPixmap(
        iconPixmap(heroIcon(readiness.status), palette::color(heroColour(readiness.status)), 20));
  }
  setLabelText(heroTitle_, sharedText(readiness.title));
  setLabelText(heroDetail_, sharedText(readiness.detail));

  setLabelText(enabledCount_, QString::number(readiness.enabledEntityCount));
  setLabelText(enabledLabel_, tr("Enabled entities"));
  setLabelText(disabledHighRiskCount_, QString::number(readiness.disabledHighRiskCount));
  setLabelText(disabledHighRiskLabel_, tr("Disabled high risk"));

  // Row i shows check i, so the order of the results decides the order on screen. The smaller size
  // bounds the loop: with four results it touches rows 0 to 3, and with eight it stops after row
  // 5.
  for (std::size_t i = 0; i < std::min(checks_.size(), readiness.checks.size()); ++i) {
    CheckRow& row = checks_[i];
    const ReadinessCheck& check = readiness.checks[i];
    // Each row compares with its own last status, so one check going from Warn to Pass redraws one
    // icon and leaves the other five.
    if (row.shownStatus != check.status) {
      row.shownStatus = check.status;
      const QString status = qs(checkStatusName(check.status));
      setClasses(row.box, QStringLiteral("review-check ") + status);
      setClasses(row.icon, QStringLiteral("check-icon ") + status);
      row.icon->setPixmap(
          iconPixmap(checkIcon(check.status), palette::color(checkColour(check.status)), 15));
    }
    setLabelText(row.label, sharedText(check.label));
    setLabelText(row.detail, sharedText(check.detail));
  }

  // Scan and Clean & Copy both need source text, so they share this one test. Copy works on the
  // cleaned text and asks canCopy() instead.
  const bool sourceBlank = isBlank(workspace_.scan().sourceText());
  // Button texts are set here and not in the constructor, so that tr() runs again on each pass and
  // a change of language shows up.
  scan_->setTexts(tr("Scan"));
  scan_->setEnabled(!sourceBlank);
  cleanAndCopy_->setTexts(tr("Clean & Copy"));
  cleanAndCopy_->setEnabled(!sourceBlank);
  copy_->setTexts(tr("Copy"));
  copy_->setEnabled(workspace_.cleaning().canCopy());
  openDetections_->setTexts(tr("Open Detections"));
  openMapping_->setTexts(tr("Open Mapping"));
}

}  // namespace qq
