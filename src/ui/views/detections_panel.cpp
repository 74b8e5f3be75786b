/*
 * Shows a tile with a count per category, a report card with two export buttons, and one list of
 * detections grouped by category. The constructor builds the widgets and leaves most texts empty;
 * refresh() then fills in counts and translated texts, feeds the model and settles which groups
 * are open. Clicks and keys on the list arrive through clickRow() and keyOnRow(), which either
 * call the workspace or open and close a group. Tiles, groups and the model's top-level rows are
 * all indexed by position in kCategories, so these orders have to stay the same.
 */
#include "ui/views/detections_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/shared_text.h"
#include "ui/views/palette.h"
#include "ui/views/row_painting.h"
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
    // Built from the untranslated name, so the object name and style class do not change with the
    // language.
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
    // Three tiles to a row: index 4 lands in row 1, column 1.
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

  list_ = new RowListView(this);
  list_->setObjectName(QStringLiteral("entity-groups"));
  model_ = new DetectionsModel(list_);
  list_->setItemDelegate(new DetectionsDelegate(list_));
  list_->setModel(model_);
  list_->onClick([this](const QModelIndex& index, const QPoint& at) { clickRow(index, at); });
  list_->onKey([this](const QModelIndex& index, int key) { return keyOnRow(index, key); });
  layout->addWidget(list_);
  layout->addStretch();

  connect(reportJson_, &QPushButton::clicked, this,
          [this] { workspace_.exportPrivacyReport(ReportFormat::JsonFile); });
  connect(reportMarkdown_, &QPushButton::clicked, this,
          [this] { workspace_.exportPrivacyReport(ReportFormat::MarkdownFile); });
}

void DetectionsPanel::refresh() {
  const ScanModel& scan = workspace_.scan();
  for (const CategorySummary& row : scan.summary()) {
    // The summary may come in any order, but categoryOrder() has to return the category's position
    // in kCategories, because the constructor filled tiles_ in that order.
    const Tile& tile = tiles_[static_cast<std::size_t>(categoryOrder(row.category))];
    setLabelText(tile.count, QString::number(row.count));
    setLabelText(tile.name, sharedText(categoryName(row.category)));
  }
  // Translated texts are set here rather than in the constructor, so each refresh looks them up
  // again.
  setLabelText(reportTitle_, tr("Privacy Report"));
  setLabelText(reportDetail_, tr("No original values"));
  reportJson_->setEnabled(scan.canExportReport());
  reportMarkdown_->setEnabled(scan.canExportReport());

  // showGroups() takes its counts from the model, so the model has to be fed first.
  feedList();
  showGroups();
}

void DetectionsPanel::feedList() {
  const ScanModel& scan = workspace_.scan();
  model_->setDetections(scan.entities(), workspace_.cleaning().placeholderPreview(),
                        scan.selectedEntityId(), workspace_.window().language());
}

void DetectionsPanel::showGroups() {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    Group& group = groups_[i];
    const QModelIndex index = model_->groupIndex(kCategories[i]);
    // A group has one row besides its entities, so four rows mean three entities and a single row
    // means none. The row count must be at least 1, or the subtraction would wrap to a huge size.
    const auto count = static_cast<std::size_t>(model_->rowCount(index) - 1);
    // Compares with the count of the previous refresh: 0 to 3 opens the group, 3 to 5 leaves it as
    // the user set it, 5 to 0 closes it. On the first pass there is no earlier count, so the new
    // one alone decides.
    if (!group.shownCount || (*group.shownCount == 0) != (count == 0)) group.open = count > 0;
    group.shownCount = count;
    // A new list of entities starts with every group closed and without its buttons.
    if (list_->isExpanded(index) != group.open) list_->setExpanded(index, group.open);
    if (count > 0) showGroupActions(i);
  }
}

// The state goes into groups_ as well as into the view, because showGroups() sets the view back to
// the recorded state on the next refresh.
void DetectionsPanel::setGroupOpen(std::size_t group, bool open) {
  groups_[group].open = open;
  list_->setExpanded(model_->groupIndex(kCategories[group]), open);
}

// Puts the two buttons on the group's first row. An existing widget is reused and a new one is
// built only when the row has none; the texts are set in both cases, so they follow the language.
// Call it only for a group with entities.
void DetectionsPanel::showGroupActions(std::size_t group) {
  const Category category = kCategories[group];
  const QModelIndex head = model_->index(0, 0, model_->groupIndex(category));
  QWidget* actions = list_->indexWidget(head);
  if (actions == nullptr) {
    actions = new QWidget;
    actions->setObjectName(QStringLiteral("group-actions-") + qs(categoryName(category)).toLower());
    auto* layout = new QHBoxLayout(actions);
    layout->setContentsMargins(0, 0, 0, rows::kGap);
    layout->setSpacing(6);
    auto* enableAll = new ActionButton(QStringLiteral("ghost-button group-button"), actions);
    auto* disableAll = new ActionButton(QStringLiteral("ghost-button group-button"), actions);
    enableAll->setObjectName(QStringLiteral("enableAllButton"));
    disableAll->setObjectName(QStringLiteral("disableAllButton"));
    layout->addWidget(enableAll);
    layout->addWidget(disableAll);
    layout->addStretch();
    // The handlers capture the category, not the model index, since an index can go stale once the
    // model changes.
    connect(enableAll, &QPushButton::clicked, this,
            [this, category] { workspace_.setCategoryEnabled(category, true); });
    connect(disableAll, &QPushButton::clicked, this,
            [this, category] { workspace_.setCategoryEnabled(category, false); });
    // The view takes ownership of the widget here, which is why it was created without a parent.
    list_->setIndexWidget(head, actions);
  }
  // The buttons are looked up by the object names given at creation. Both places must use the same
  // strings, or the lookup returns null and the call goes through a null pointer.
  actions->findChild<ActionButton*>(QStringLiteral("enableAllButton"))->setTexts(tr("Enable all"));
  actions->findChild<ActionButton*>(QStringLiteral("disableAllButton"))
      ->setTexts(tr("Disable all"));
}

void DetectionsPanel::clickRow(const QModelIndex& index, const QPoint& at) {
  using Kind = DetectionsModel::RowKind;
  const auto kind = static_cast<Kind>(index.data(DetectionsModel::KindRole).toInt());
  // switchRect() gets only the row's size, so the switch area and `at` both count from the row's
  // own corner, not from the viewport. A hit returns early so that switching an entity does not
  // also select it.
  if (kind == Kind::Entity &&
      DetectionsDelegate::switchRect(list_->visualRect(index).size()).contains(at)) {
    workspace_.toggleEntity(index.data(DetectionsModel::EntityIdRole).toString().toStdU16String());
    return;
  }
  activateRow(index);
}

// Returns true for the keys it takes and false for the rest. Space on an entity is handled first
// and so never reaches activateRow(). Enter or Space on a button row or an empty line counts as
// taken although nothing happens.
bool DetectionsPanel::keyOnRow(const QModelIndex& index, int key) {
  using Kind = DetectionsModel::RowKind;
  const auto kind = static_cast<Kind>(index.data(DetectionsModel::KindRole).toInt());
  if (kind == Kind::Entity && key == Qt::Key_Space) {
    // The row is updated in place, so the current row and the focus stay on it.
    workspace_.toggleEntity(index.data(DetectionsModel::EntityIdRole).toString().toStdU16String());
    return true;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
  activateRow(index);
  return true;
}

void DetectionsPanel::activateRow(const QModelIndex& index) {
  using Kind = DetectionsModel::RowKind;
  switch (static_cast<Kind>(index.data(DetectionsModel::KindRole).toInt())) {
    case Kind::Group: {
      // Group rows are the model's top level, so the row number serves directly as the index into
      // groups_.
      const auto group = static_cast<std::size_t>(index.row());
      setGroupOpen(group, !groups_[group].open);
      return;
    }
    case Kind::Entity:
      workspace_.selectEntity(
          index.data(DetectionsModel::EntityIdRole).toString().toStdU16String());
      return;
    case Kind::Actions:
    case Kind::Empty:
      return;
  }
}

}  // namespace qq
