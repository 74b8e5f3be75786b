/*
 * Shows the panel of one tab under a bar of tab buttons. A click only tells the workspace which
 * tab to activate; the window model's activeTabChanged signal then restyles the bar and replaces
 * the panel, so a change from elsewhere takes the same path. makePanel() builds the panel and ties
 * its refresh() to the signals of the models it shows. The buttons in tabs_ and the entries of
 * kTabs share their indexes.
 */
#include "ui/views/side_pane.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "ui/views/detections_panel.h"
#include "ui/views/files_panel.h"
#include "ui/views/mapping_panel.h"
#include "ui/views/privacy_panel.h"
#include "ui/views/review_panel.h"
#include "ui/views/rules_panel.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

namespace {

// The label is the untranslated source text. showTabs() translates it on each run, so the table
// can stay constant when the language changes.
struct TabLook {
  Tab tab;
  const char* label;
  Icon icon;
};

// The context given here must match the one tr() uses inside SidePane, or the labels would stay
// untranslated. The number of entries must match the size of tabs_.
constexpr std::array<TabLook, 6> kTabs = {{
    {Tab::Detections, QT_TRANSLATE_NOOP("qq::SidePane", "Detections"), Icon::Search},
    {Tab::Review, QT_TRANSLATE_NOOP("qq::SidePane", "Review"), Icon::Check},
    {Tab::Rules, QT_TRANSLATE_NOOP("qq::SidePane", "Rules"), Icon::Sparkles},
    {Tab::Files, QT_TRANSLATE_NOOP("qq::SidePane", "Files"), Icon::Files},
    {Tab::Mapping, QT_TRANSLATE_NOOP("qq::SidePane", "Mapping"), Icon::Layers},
    {Tab::Privacy, QT_TRANSLATE_NOOP("qq::SidePane", "Privacy"), Icon::ShieldCheck},
}};

// The panel is the context object, so Qt drops the connection when the panel is deleted. A
// replaced panel that still waits for deleteLater() can refresh until then.
template <class Model, class Signal>
void redrawOn(Panel* panel, const Model& model, Signal signal) {
  QObject::connect(&model, signal, panel, [panel] { panel->refresh(); });
}

}  // namespace

// Returns a panel without a parent, so the caller has to give it an owner, as showPanel() does.
// Each Tab value needs a case, since the lines after the switch use the panel without a null
// check.
Panel* makePanel(Tab tab, ViewEnv env) {
  const Workspace& ws = env.workspace;
  Panel* panel = nullptr;
  switch (tab) {
    case Tab::Detections:
      panel = new DetectionsPanel(env);
      // New detections or flags always give new placeholders: the preview's signal covers both.
      redrawOn(panel, ws.cleaning(), &CleaningModel::previewChanged);
      redrawOn(panel, ws.scan(), &ScanModel::selectedEntityChanged);
      redrawOn(panel, ws.scan(), &ScanModel::scanStatusChanged);
      break;
    case Tab::Review:
      panel = new ReviewPanel(env);
      redrawOn(panel, ws.cleaning(), &CleaningModel::readinessChanged);
      break;
    case Tab::Rules:
      panel = new RulesPanel(env);
      redrawOn(panel, ws.rules(), &RulesModel::rulesChanged);
      redrawOn(panel, ws.rules(), &RulesModel::draftChanged);
      // The rule list also shows which rules the scan left incomplete, so new scan results redraw
      // this panel too.
      redrawOn(panel, ws.scan(), &ScanModel::detectionsChanged);
      break;
    case Tab::Files:
      panel = new FilesPanel(env);
      redrawOn(panel, ws.batch(), &BatchModel::filesChanged);
      redrawOn(panel, ws.batch(), &BatchModel::resultsChanged);
      redrawOn(panel, ws.batch(), &BatchModel::activityChanged);
      break;
    case Tab::Mapping:
      panel = new MappingPanel(env);
      redrawOn(panel, ws.cleaning(), &CleaningModel::mappingsChanged);
      break;
    case Tab::Privacy:
      panel = new PrivacyPanel(env);
      redrawOn(panel, ws.privacy(), &PrivacyModel::settingsChanged);
      redrawOn(panel, ws.privacy(), &PrivacyModel::passphraseChanged);
      redrawOn(panel, ws.privacy(), &PrivacyModel::savedSessionChanged);
      break;
  }
  redrawOn(panel, ws.window(), &WindowModel::languageChanged);
  panel->setObjectName(QStringLiteral("panel-") + qs(tabName(tab)));
  // The signals report later changes only, so the first fill is done by hand.
  panel->refresh();
  return panel;
}

SidePane::SidePane(ViewEnv env, QWidget* parent)
    : Box(QStringLiteral("pane side-pane"), parent), env_(env) {
  setObjectName(QStringLiteral("sidePane"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  tabbar_ = new Box(QStringLiteral("tabbar"), this);
  tabbar_->setObjectName(QStringLiteral("tabbar"));
  auto* grid = new QGridLayout(tabbar_);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setSpacing(3);
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    auto* button = new ActionButton(kTabs[i].icon, 15, QStringLiteral("tab"), tabbar_);
    button->setObjectName(QStringLiteral("tab-") + qs(tabName(kTabs[i].tab)));
    const Tab tab = kTabs[i].tab;
    connect(button, &QPushButton::clicked, this, [this, tab] { env_.workspace.setActiveTab(tab); });
    // Three buttons go to a row: Mapping has i = 4, which gives row 4 / 3 = 1 and column 4 % 3 =
    // 1, the middle of the second row.
    grid->addWidget(button, static_cast<int>(i / 3), static_cast<int>(i % 3));
    tabs_[i] = button;
  }
  for (int column = 0; column < 3; ++column) grid->setColumnStretch(column, 1);
  layout->addWidget(tabbar_);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("panel-content"));
  // The panel follows the width of the scroll area. With the horizontal bar off, a panel with a
  // larger minimum width would be cut off at the side.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(scroll_, 1);
  // The panel has its own language connection from makePanel(), so the tab bar is all that is
  // redone here.
  connect(&env_.workspace.window(), &WindowModel::languageChanged, this, [this] { showTabs(); });
  connect(&env_.workspace.window(), &WindowModel::activeTabChanged, this, [this] {
    showTabs();
    showPanel();
  });
  showTabs();
  showPanel();
}

// Goes over all the buttons, so the tab that was active before loses its mark in the same run.
void SidePane::showTabs() {
  const Tab active = env_.workspace.window().activeTab();
  tabbar_->setAccessibleName(tr("Right panel tabs"));
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    tabs_[i]->setTexts(tr(kTabs[i].label));
    tabs_[i]->setClasses(kTabs[i].tab == active ? QStringLiteral("tab active")
                                                : QStringLiteral("tab"));
  }
}

void SidePane::showPanel() {
  // The old panel may be inside one of its own click handlers (Open Mapping): it goes later.
  if (QWidget* old = scroll_->takeWidget()) {
    // takeWidget() gives up ownership, so the old panel has to be deleted here. On the first run
    // there is nothing to take and the block is skipped.
    old->hide();
    old->deleteLater();
  }
  // Replacing panel_ here keeps panel() from returning the old panel after the switch. setWidget()
  // makes the scroll area the owner of the new one.
  panel_ = makePanel(env_.workspace.window().activeTab(), env_);
  scroll_->setWidget(panel_);
}

}  // namespace qq
