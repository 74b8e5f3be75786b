#include "ui/views/detections_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

DetectionsPanel::DetectionsPanel(ViewEnv env, QWidget* parent) : Panel(env, parent) {
  setClasses(this, QStringLiteral("detections-panel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(12);

  auto* grid = new QWidget(this);
  grid->setObjectName(QStringLiteral("score-grid"));
  auto* gridLayout = new QGridLayout(grid);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->setSpacing(8);
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    const Category category = kCategories[i];
    const QString lower = qs(categoryName(category)).toLower();
    auto* tile = new Box(QStringLiteral("tile score-tile"), grid);
    tile->setObjectName(QStringLiteral("score-") + lower);
    tile->setMinimumHeight(86);
    auto* tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(10, 10, 10, 10);
    tileLayout->setSpacing(2);
    const palette::CategoryColours colours = palette::categoryColours(category);
    auto* badge = new QLabel(tile);
    setClasses(badge, QStringLiteral("category-dot ") + lower);
    badge->setFixedSize(28, 28);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(iconPixmap(categoryIcon(category), palette::color(colours.badgeIcon), 16));
    tileLayout->addWidget(badge);
    tiles_[i].count = makeLabel({}, QStringLiteral("tile-count"), tile);
    tiles_[i].count->setObjectName(QStringLiteral("tileCount"));
    tiles_[i].name = makeLabel({}, QStringLiteral("tile-label"), tile);
    tileLayout->addWidget(tiles_[i].count);
    tileLayout->addWidget(tiles_[i].name);
    const int index = static_cast<int>(i);
    gridLayout->addWidget(tile, index / 3, index % 3);
  }
  layout->addWidget(grid);

  auto* card = new Box(QStringLiteral("card report-card"), this);
  card->setObjectName(QStringLiteral("report-card"));
  auto* cardLayout = new QHBoxLayout(card);
  cardLayout->setContentsMargins(12, 10, 12, 10);
  cardLayout->setSpacing(8);
  auto* cardText = new QVBoxLayout;
  cardText->setSpacing(2);
  reportTitle_ = makeLabel({}, QStringLiteral("title"), card);
  reportDetail_ = makeLabel({}, QStringLiteral("detail"), card);
  cardText->addWidget(reportTitle_);
  cardText->addWidget(reportDetail_);
  cardLayout->addLayout(cardText, 1);
  reportJson_ = new ActionButton(Icon::Download, 15, QStringLiteral("ghost-button"), card);
  reportMarkdown_ = new ActionButton(Icon::Download, 15, QStringLiteral("ghost-button"), card);
  reportJson_->setObjectName(QStringLiteral("reportJsonButton"));
  reportMarkdown_->setObjectName(QStringLiteral("reportMarkdownButton"));
  reportJson_->setTexts(QStringLiteral("JSON"));
  reportMarkdown_->setTexts(QStringLiteral("MD"));
  cardLayout->addWidget(reportJson_);
  cardLayout->addWidget(reportMarkdown_);
  layout->addWidget(card);

  auto* groups = new QWidget(this);
  groups->setObjectName(QStringLiteral("entity-groups"));
  auto* groupsLayout = new QVBoxLayout(groups);
  groupsLayout->setContentsMargins(0, 0, 0, 0);
  groupsLayout->setSpacing(8);
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    groups_[i] = new EntityGroup(workspace_, kCategories[i], groups);
    groupsLayout->addWidget(groups_[i]);
  }
  layout->addWidget(groups);
  layout->addStretch();

  connect(reportJson_, &QPushButton::clicked, this,
          [this] { workspace_.exportPrivacyReport(ReportFormat::JsonFile); });
  connect(reportMarkdown_, &QPushButton::clicked, this,
          [this] { workspace_.exportPrivacyReport(ReportFormat::MarkdownFile); });
}

bool DetectionsPanel::showsCurrentList() const {
  const ScanModel& scan = workspace_.scan();
  return shown_ && shown_->language == workspace_.window().language() &&
         shown_->selectedId == scan.selectedEntityId() && shown_->entities == scan.entities() &&
         shown_->placeholders == workspace_.cleaning().placeholderPreview();
}

void DetectionsPanel::refresh() {
  const ScanModel& scan = workspace_.scan();
  const std::map<std::u16string, std::u16string>& placeholders =
      workspace_.cleaning().placeholderPreview();
  auto tr = [this](std::u16string_view text) { return t(workspace_, text); };

  for (const CategorySummary& row : scan.summary()) {
    const Tile& tile = tiles_[static_cast<std::size_t>(categoryOrder(row.category))];
    setLabelText(tile.count, QString::number(row.count));
    setLabelText(tile.name, tr(categoryName(row.category)));
  }
  setLabelText(reportTitle_, tr(u"Privacy Report"));
  setLabelText(reportDetail_, tr(u"No original values"));
  reportJson_->setEnabled(scan.canExportReport());
  reportMarkdown_->setEnabled(scan.canExportReport());

  if (showsCurrentList()) return;
  shown_ =
      Shown{workspace_.window().language(), scan.entities(), placeholders, scan.selectedEntityId()};
  std::array<std::vector<const Entity*>, kCategories.size()> byCategory;
  for (const Entity& entity : scan.entities()) {
    byCategory[static_cast<std::size_t>(categoryOrder(entity.category))].push_back(&entity);
  }
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    groups_[i]->setEntities(byCategory[i], placeholders, scan.selectedEntityId());
  }
}

}  // namespace qq
