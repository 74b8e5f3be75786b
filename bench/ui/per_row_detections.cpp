/*
 * Shows the findings as real widgets, one group per category and one row per finding. refresh()
 * splits the workspace's findings by category and hands each group its share; the group copies
 * them, then builds or updates its rows in batches, the later ones from the event loop. Until
 * filled() is true, some rows may still be missing, so a caller that needs them all has to keep
 * processing events. Clicks go straight to the workspace and do not update the rows here, so
 * refresh() has to be called after a change.
 */
#include "per_row_detections.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QPainter>
#include <QPolygonF>
#include <QTimer>

#include "engine/decimal_text.h"
#include "ui/value_format.h"
#include "ui/views/detections_delegate.h"
#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

namespace {

// The 8 x 5 downward triangle after the count; the platform's disclosure marker has no place
// in a widget list.
QLabel* makeTriangle(QWidget* parent) {
  constexpr qreal kScale = 2.0;
  // The pixmap is 16 x 10 real pixels for an 8 x 5 label, to stay sharp on dense screens; scaling
  // the painter by 2 lets the points below keep 8 x 5 coordinates.
  QPixmap pixmap(QSize(8, 5) * kScale);
  pixmap.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is changed and handed to the label.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::color(palette::kMuted));
    painter.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(8, 0), QPointF(4, 5)}));
  }
  // Set after painting: had it been set before, the painter would have applied the ratio itself on
  // top of scale() and drawn the triangle twice too large.
  pixmap.setDevicePixelRatio(kScale);
  auto* label = new QLabel(parent);
  label->setPixmap(pixmap);
  label->setFixedSize(8, 5);
  return label;
}

}  // namespace

// Each [cls~="x"] selector matches one word of the space-separated cls property, so a row with
// "entity-row selected" gets both the plain and the selected rule. The words have to match the
// strings given to setClasses() below. The benchmark appends this sheet to the theme's, so these
// rules win where both are equally specific.
QString perRowStyleSheet() {
  return QStringLiteral(R"(
*[cls~="entity-row"] { background: #fffefa; border: 1px solid #d6dfd9; border-radius: 8px; }
*[cls~="entity-row"]:focus { border-color: rgba(0, 121, 111, 128); }
*[cls~="entity-row"][cls~="selected"] { border: 2px solid #17211f; }
*[cls~="entity-group"] { background: transparent; }
QPushButton[cls~="group-summary"] {
  border: 0; background: transparent; font-size: 13px; font-weight: 800; text-align: left;
  padding: 0 2px;
}
*[cls~="group-summary"] { border: 1px solid transparent; border-radius: 7px; }
QLabel[cls~="risk"] {
  min-width: 50px; min-height: 20px; max-height: 20px; padding: 0 6px; border-radius: 10px;
  font-size: 10px; font-weight: 900; qproperty-alignment: AlignCenter;
}
QLabel[cls~="risk"][cls~="high"] { color: #c44834; background: rgba(196, 72, 52, 33); }
QLabel[cls~="risk"][cls~="medium"] { color: #b36b00; background: rgba(179, 107, 0, 36); }
QLabel[cls~="risk"][cls~="low"] { color: #66716d; background: rgba(102, 113, 109, 31); }
QLabel[cls~="value"] { font-family: monospace; font-size: 11px; color: #075b56; }
QLabel[cls~="entity-meta"] { font-size: 12px; color: #66716d; }
QLabel[cls~="placeholder-chip"] {
  font-family: monospace; font-size: 11px; color: #075b56; background: rgba(0, 121, 111, 20);
  border: 1px solid rgba(7, 91, 86, 51); border-radius: 9px; padding: 1px 7px;
}
)");
}

// Builds an empty row: risk badge, then a column of label, value and placeholder chip, then
// confidence and switch. setEntity() fills it, possibly many times with different findings,
// because the group reuses its rows.
PerRowEntity::PerRowEntity(Workspace& workspace, QWidget* parent)
    : RowButton(parent), workspace_(workspace) {
  setObjectName(QStringLiteral("entityRow"));
  setClasses(this, QStringLiteral("entity-row"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(8);

  risk_ = makeLabel({}, QStringLiteral("risk"), this);
  risk_->setObjectName(QStringLiteral("entityRisk"));
  layout->addWidget(risk_, 0, Qt::AlignVCenter);

  auto* main = new QWidget(this);
  main->setObjectName(QStringLiteral("entity-main"));
  auto* mainLayout = new QVBoxLayout(main);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->setSpacing(2);
  label_ = new ElidedLabel(QStringLiteral("title"), main);
  value_ = new ElidedLabel(QStringLiteral("value"), main);
  value_->setObjectName(QStringLiteral("entityValue"));
  placeholder_ = makeLabel({}, QStringLiteral("placeholder-chip"), main);
  placeholder_->setObjectName(QStringLiteral("entityPlaceholder"));
  placeholder_->hide();
  // The longest placeholders would widen the whole panel; a narrow row cuts the chip instead.
  placeholder_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  mainLayout->addWidget(label_);
  mainLayout->addWidget(value_);
  mainLayout->addWidget(placeholder_, 0, Qt::AlignLeft);
  // The stretch of 1 gives this column the spare width; badge, confidence and switch keep their
  // own.
  layout->addWidget(main, 1);

  confidence_ = makeLabel({}, QStringLiteral("entity-meta"), this);
  layout->addWidget(confidence_, 0, Qt::AlignVCenter);
  switch_ = new Switch(this);
  switch_->setObjectName(QStringLiteral("entitySwitch"));
  setClasses(switch_, QStringLiteral("switch"));
  layout->addWidget(switch_, 0, Qt::AlignVCenter);

  // Both handlers read id_ when the click comes, so a reused row acts on the finding it shows now,
  // not on the one it was first given.
  connect(this, &QAbstractButton::clicked, this, [this] { workspace_.selectEntity(id_); });
  connect(switch_, &QAbstractButton::clicked, this, [this] { workspace_.toggleEntity(id_); });
}

// Runs for each used row on each fill, so the accessible names are compared first and set only
// when they differ.
void PerRowEntity::setEntity(const Entity& entity, const QString& placeholder, bool selected) {
  auto tr = [](std::u16string_view text) { return sharedText(text); };
  if (id_ != entity.id) id_ = entity.id;
  setClasses(this, selected ? QStringLiteral("entity-row selected") : QStringLiteral("entity-row"));

  // The untranslated name serves as the style class, since the style sheet matches on it; the
  // badge text below is the translated one.
  const QString risk = qs(riskName(entity.risk));
  setClasses(risk_, QStringLiteral("risk ") + risk);
  // The badge reads in capitals; Chinese risk words have no case and stay as they are.
  setLabelText(risk_, tr(riskName(entity.risk)).toUpper());

  const QString label = tr(entity.label);
  label_->setFullText(label);
  value_->setFullText(qs(valuePreview(entity)));
  setLabelText(placeholder_, placeholder);
  placeholder_->setVisible(!placeholder.isEmpty());
  // Whole percent, halves rounded up.
  const auto percent = static_cast<int>(std::floor(entity.confidence * 100 + 0.5));
  // A confidence of 0.875 becomes floor(87.5 + 0.5) and reads "88%".
  setLabelText(confidence_, QString::number(percent) + u'%');

  switch_->setOn(entity.enabled);
  // Names what a click will do, not the present state: an enabled finding reads "Disable" and its
  // label.
  const QString switchName = tr(entity.enabled ? u"Disable" : u"Enable") + u' ' + label;
  if (switch_->accessibleName() != switchName) switch_->setAccessibleName(switchName);
  // Has to come after value_->setFullText(), as it reads the text back from the label.
  const QString rowName = label + u' ' + value_->text();
  if (accessibleName() != rowName) setAccessibleName(rowName);
}

// Builds the header and a body that holds the empty line, the two bulk buttons and the rows. The
// category is fixed here; the texts that depend on the findings come from setEntities().
PerRowGroup::PerRowGroup(Workspace& workspace, Category category, QWidget* parent)
    : QWidget(parent), workspace_(workspace), category_(category) {
  const QString lower = qs(categoryName(category)).toLower();
  setObjectName(QStringLiteral("group-") + lower);
  setClasses(this, QStringLiteral("entity-group"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);

  summary_ = new RowButton(this);
  summary_->setObjectName(QStringLiteral("groupSummary"));
  setClasses(summary_, QStringLiteral("group-summary"));
  auto* summaryLayout = new QHBoxLayout(summary_);
  summaryLayout->setContentsMargins(4, 6, 4, 6);
  summaryLayout->setSpacing(8);
  summaryLayout->addWidget(
      makeIconLabel(categoryIcon(category),
                    palette::color(palette::categoryColours(category).badgeIcon), 16, summary_));
  name_ = makeLabel({}, QStringLiteral("title"), summary_);
  summaryLayout->addWidget(name_);
  summaryLayout->addStretch();
  count_ = makeLabel({}, QStringLiteral("title"), summary_);
  count_->setObjectName(QStringLiteral("groupCount"));
  summaryLayout->addWidget(count_);
  summaryLayout->addWidget(makeTriangle(summary_), 0, Qt::AlignVCenter);
  layout->addWidget(summary_);

  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("groupBody"));
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(0, 0, 0, 4);
  bodyLayout->setSpacing(6);
  empty_ = makeLabel({}, QStringLiteral("empty-line"), body_);
  empty_->setObjectName(QStringLiteral("groupEmpty"));
  bodyLayout->addWidget(empty_);
  actions_ = new QWidget(body_);
  actions_->setObjectName(QStringLiteral("group-actions"));
  auto* actionLayout = new QHBoxLayout(actions_);
  actionLayout->setContentsMargins(0, 0, 0, 0);
  actionLayout->setSpacing(6);
  enableAll_ = new ActionButton(QStringLiteral("ghost-button group-button"), actions_);
  disableAll_ = new ActionButton(QStringLiteral("ghost-button group-button"), actions_);
  enableAll_->setObjectName(QStringLiteral("enableAllButton"));
  disableAll_->setObjectName(QStringLiteral("disableAllButton"));
  actionLayout->addWidget(enableAll_);
  actionLayout->addWidget(disableAll_);
  actionLayout->addStretch();
  bodyLayout->addWidget(actions_);
  // Rows get a layout of their own, so appending one puts it after the buttons and keeps the order
  // of the findings.
  rowsLayout_ = new QVBoxLayout;
  rowsLayout_->setSpacing(6);
  bodyLayout->addLayout(rowsLayout_);
  layout->addWidget(body_);
  // Stays hidden until setOpen() runs, from the first setEntities() or from a click on the header.
  body_->hide();

  connect(summary_, &QAbstractButton::clicked, this, [this] { setOpen(!open_); });
  connect(enableAll_, &QPushButton::clicked, this,
          [this] { workspace_.setCategoryEnabled(category_, true); });
  connect(disableAll_, &QPushButton::clicked, this,
          [this] { workspace_.setCategoryEnabled(category_, false); });
}

// Replaces what the group shows. The entity pointers need to live only for this call, because
// shown_ takes copies.
void PerRowGroup::setEntities(const std::vector<const Entity*>& entities,
                              const std::map<std::u16string, std::u16string>& placeholders,
                              const std::optional<std::u16string>& selectedId) {
  auto tr = [](std::u16string_view text) { return sharedText(text); };
  const QString name = tr(categoryName(category_));
  const QString count = qs(decimalText(entities.size()));
  setLabelText(name_, name);
  setLabelText(count_, count);
  const QString summaryName = name + u' ' + count;
  if (summary_->accessibleName() != summaryName) summary_->setAccessibleName(summaryName);
  setLabelText(empty_, tr(u"No matches"));
  enableAll_->setTexts(tr(u"Enable all"));
  disableAll_->setTexts(tr(u"Disable all"));
  // Exactly one of the two is visible: the "No matches" line for an empty group, the bulk buttons
  // otherwise.
  empty_->setVisible(entities.empty());
  actions_->setVisible(!entities.empty());

  shown_.clear();
  shown_.reserve(entities.size());
  for (const Entity* entity : entities) {
    const auto placeholder = placeholders.find(entity->id);
    // The finding is copied because fillRows() may read it in a later event-loop turn, when the
    // workspace could hold other results. With no selection, the empty optional equals no id, so
    // no row is marked.
    shown_.push_back({*entity,
                      placeholder == placeholders.end() ? QString() : qs(placeholder->second),
                      selectedId == entity->id});
  }
  fillRows();

  // Opens or closes on the first call and when the group turns from empty to filled or back: 0 to
  // 3 findings opens it, 3 to 0 closes it. Going from 3 to 5 leaves it as the user set it.
  if (!shownCount_ || (*shownCount_ == 0) != entities.empty()) setOpen(!entities.empty());
  shownCount_ = entities.size();
}

void PerRowGroup::fillRows() {
  // Rows are kept and reused: a rescan of a long text only updates them. New rows are built a
  // batch at a time between events, so a thousand findings never freeze the window.
  constexpr std::size_t kRowsPerBatch = 40;
  // With no rows yet and 100 findings, successive passes reach 40, 80 and 100 rows. With 100 rows
  // and 30 findings it is 30, so none are built and the loop below hides the other 70.
  const std::size_t wanted = std::min(shown_.size(), rows_.size() + kRowsPerBatch);
  while (rows_.size() < wanted) {
    // body_ is the parent and so deletes the row.
    auto* row = new PerRowEntity(workspace_, body_);
    rowsLayout_->addWidget(row);
    rows_.push_back(row);
  }
  // Goes over all rows, not just the new batch: after a rescan the old rows need new content, and
  // rows beyond the findings have to be hidden.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool used = i < shown_.size();
    if (used) rows_[i]->setEntity(shown_[i].entity, shown_[i].placeholder, shown_[i].selected);
    // isHidden() tells the row's own state; isVisible() would also be false for each row of a
    // closed group. The two are equal exactly when the row has to change: hidden but used, or
    // shown but unused.
    if (rows_[i]->isHidden() == used) rows_[i]->setVisible(used);
  }
  // The flag allows one pending timer at a time, so a refresh in the middle of a fill does not
  // start a second chain; the waiting timer picks up the new shown_.
  if (rows_.size() < shown_.size() && !fillPending_) {
    fillPending_ = true;
    // Passing this as context cancels the call if the group is destroyed first.
    QTimer::singleShot(0, this, [this] {
      // Cleared before fillRows(), which otherwise could not schedule the next batch.
      fillPending_ = false;
      fillRows();
    });
  }
}

void PerRowGroup::setOpen(bool open) {
  open_ = open;
  body_->setVisible(open);
}

PerRowDetectionsList::PerRowDetectionsList(Workspace& workspace, QWidget* parent)
    : QWidget(parent), workspace_(workspace) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    // Groups stand in kCategories order, and refresh() finds them by categoryOrder(), so the two
    // orders have to agree.
    groups_[i] = new PerRowGroup(workspace_, kCategories[i], this);
    layout->addWidget(groups_[i]);
  }
  // Takes up the spare height, so closed groups stay together at the top.
  layout->addStretch();
}

void PerRowDetectionsList::refresh() {
  std::array<std::vector<const Entity*>, kCategories.size()> byCategory;
  for (const Entity& entity : workspace_.scan().entities()) {
    // Keeps the scan's order within each category. The pointers refer to the workspace's own
    // entities and are dropped when refresh() returns.
    byCategory[static_cast<std::size_t>(categoryOrder(entity.category))].push_back(&entity);
  }
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    // Groups without findings are called too, so that they clear their old rows. Each group gets
    // the whole placeholder map and the selected id, and looks up its own findings.
    groups_[i]->setEntities(byCategory[i], workspace_.cleaning().placeholderPreview(),
                            workspace_.scan().selectedEntityId());
  }
}

// Can still be false right after refresh(): a group that needs more than 40 new rows finishes in
// later event-loop turns.
bool PerRowDetectionsList::filled() const {
  return std::all_of(groups_.begin(), groups_.end(),
                     [](const PerRowGroup* group) { return group->filled(); });
}

}  // namespace qq
