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

struct TabLook {
  Tab tab;
  const char* label;
  Icon icon;
};

constexpr std::array<TabLook, 6> kTabs = {{
    {Tab::Detections, QT_TRANSLATE_NOOP("qq::SidePane", "Detections"), Icon::Search},
    {Tab::Review, QT_TRANSLATE_NOOP("qq::SidePane", "Review"), Icon::Check},
    {Tab::Rules, QT_TRANSLATE_NOOP("qq::SidePane", "Rules"), Icon::Sparkles},
    {Tab::Files, QT_TRANSLATE_NOOP("qq::SidePane", "Files"), Icon::Files},
    {Tab::Mapping, QT_TRANSLATE_NOOP("qq::SidePane", "Mapping"), Icon::Layers},
    {Tab::Privacy, QT_TRANSLATE_NOOP("qq::SidePane", "Privacy"), Icon::ShieldCheck},
}};

Panel* makePanel(Tab tab, ViewEnv env) {
  switch (tab) {
    case Tab::Detections:
      return new DetectionsPanel(env);
    case Tab::Review:
      return new ReviewPanel(env);
    case Tab::Rules:
      return new RulesPanel(env);
    case Tab::Files:
      return new FilesPanel(env);
    case Tab::Mapping:
      return new MappingPanel(env);
    case Tab::Privacy:
      break;
  }
  return new PrivacyPanel(env);
}

}  // namespace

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
    grid->addWidget(button, static_cast<int>(i / 3), static_cast<int>(i % 3));
    tabs_[i] = button;
  }
  for (int column = 0; column < 3; ++column) grid->setColumnStretch(column, 1);
  layout->addWidget(tabbar_);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("panel-content"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(scroll_, 1);
  refresh();
}

void SidePane::refresh() {
  const WorkspaceState& state = env_.workspace.state();
  tabbar_->setAccessibleName(tr("Right panel tabs"));
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    tabs_[i]->setTexts(tr(kTabs[i].label));
    tabs_[i]->setClasses(kTabs[i].tab == state.activeTab ? QStringLiteral("tab active")
                                                         : QStringLiteral("tab"));
  }
  if (shownTab_ != state.activeTab) {
    shownTab_ = state.activeTab;
    // The old panel may be inside one of its own click handlers (Open Mapping): it goes later.
    if (QWidget* old = scroll_->takeWidget()) {
      old->hide();
      old->deleteLater();
    }
    panel_ = makePanel(state.activeTab, env_);
    panel_->setObjectName(QStringLiteral("panel-") + qs(tabName(state.activeTab)));
    scroll_->setWidget(panel_);
  }
  panel_->refresh();
}

}  // namespace qq
