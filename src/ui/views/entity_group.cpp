/*
 * Shows one category as a summary line above a body that can be hidden, with either an empty line
 * or the buttons and entity rows inside. setEntities() updates the texts, copies the findings into
 * shown_ and calls fillRows(), which binds row widgets to shown_ by position. Missing rows are
 * built in batches from a timer, after the caller has returned, so those later passes read the
 * copies in shown_ and not the caller's pointers. Row widgets are never removed from rows_, only
 * hidden.
 */
#include "ui/views/entity_group.h"

#include <algorithm>

#include <QTimer>

#include <QHBoxLayout>
#include <QPainter>
#include <QPolygonF>

#include "engine/decimal_text.h"
#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

namespace {

// The 8 x 5 downward triangle after the count; the platform's disclosure marker has no place
// in a widget list.
QLabel* makeTriangle(QWidget* parent) {
  // The pixmap is drawn at 16 x 10 pixels and then given a pixel ratio of 2, so it takes up 8 x 5
  // in the layout and stays sharp on dense screens.
  constexpr qreal kScale = 2.0;
  QPixmap pixmap(QSize(8, 5) * kScale);
  pixmap.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixmap is changed and handed to the label.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::color(palette::kMuted));
    painter.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(8, 0), QPointF(4, 5)}));
  }
  pixmap.setDevicePixelRatio(kScale);
  auto* label = new QLabel(parent);
  label->setPixmap(pixmap);
  label->setFixedSize(8, 5);
  return label;
}

}  // namespace

Icon categoryIcon(Category category) {
  // There is no default label, so a compiler can warn about a new category without a case. Custom
  // leaves the switch and gets the fallback icon.
  switch (category) {
    case Category::Secrets:
      return Icon::Key;
    case Category::Contact:
      return Icon::Mail;
    case Category::Personal:
      return Icon::User;
    case Category::Network:
      return Icon::Network;
    case Category::Finance:
      return Icon::CreditCard;
    case Category::Custom:
      break;
  }
  return Icon::Sparkles;
}

EntityGroup::EntityGroup(Workspace& workspace, Category category, QWidget* parent)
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
  rowsLayout_ = new QVBoxLayout;
  rowsLayout_->setSpacing(6);
  bodyLayout->addLayout(rowsLayout_);
  layout->addWidget(body_);
  // Matches open_, which starts as false; the first setEntities() call settles the real state.
  body_->hide();

  connect(summary_, &QAbstractButton::clicked, this, [this] { setOpen(!open_); });
  connect(enableAll_, &QPushButton::clicked, this,
          [this] { workspace_.setCategoryEnabled(category_, true); });
  connect(disableAll_, &QPushButton::clicked, this,
          [this] { workspace_.setCategoryEnabled(category_, false); });
}

// The entity pointers must not be null and need to stay valid only during this call, since each
// entity is copied.
void EntityGroup::setEntities(const std::vector<const Entity*>& entities,
                              const std::map<std::u16string, std::u16string>& placeholders,
                              const std::optional<std::u16string>& selectedId) {
  // Hides QObject::tr inside this method, so the texts below are looked up through the workspace.
  auto tr = [this](std::u16string_view text) { return t(workspace_, text); };
  const QString name = tr(categoryName(category_));
  const QString count = qs(decimalText(entities.size()));
  setLabelText(name_, name);
  setLabelText(count_, count);
  // The visible texts sit in child labels, so the button needs a name of its own, such as "Contact
  // 3".
  const QString summaryName = name + u' ' + count;
  if (summary_->accessibleName() != summaryName) summary_->setAccessibleName(summaryName);
  setLabelText(empty_, tr(u"No matches"));
  enableAll_->setTexts(tr(u"Enable all"));
  disableAll_->setTexts(tr(u"Disable all"));
  empty_->setVisible(entities.empty());
  actions_->setVisible(!entities.empty());

  shown_.clear();
  shown_.reserve(entities.size());
  for (const Entity* entity : entities) {
    // An entity without a placeholder gets an empty string, for which the row hides its chip. With
    // no selected id, the comparison below is false for each entity.
    const auto placeholder = placeholders.find(entity->id);
    shown_.push_back({*entity,
                      placeholder == placeholders.end() ? QString() : qs(placeholder->second),
                      selectedId == entity->id});
  }
  fillRows();

  // The old count has to be tested before it is overwritten: going from 0 to 2 opens the group, 2
  // to 5 leaves it alone, 5 to 0 closes it.
  if (!shownCount_ || (*shownCount_ == 0) != entities.empty()) setOpen(!entities.empty());
  shownCount_ = entities.size();
}

void EntityGroup::fillRows() {
  // Rows are kept and reused: a rescan of a long text only updates them. New rows are built a
  // batch at a time between events, so a thousand findings never freeze the window.
  constexpr std::size_t kRowsPerBatch = 40;
  // With 100 findings and no rows yet, successive passes reach 40, 80 and 100 rows. With fewer
  // findings than rows nothing is built, and the loop below hides the surplus.
  const std::size_t wanted = std::min(shown_.size(), rows_.size() + kRowsPerBatch);
  while (rows_.size() < wanted) {
    auto* row = new EntityRow(workspace_, body_);
    rowsLayout_->addWidget(row);
    rows_.push_back(row);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool used = i < shown_.size();
    if (used) rows_[i]->setEntity(shown_[i].entity, shown_[i].placeholder, shown_[i].selected);
    // isHidden() tells whether the row itself was hidden, whereas isVisible() would also be false
    // for each row of a closed group. The test holds exactly when the row's state has to change.
    if (rows_[i]->isHidden() == used) rows_[i]->setVisible(used);
  }
  // The flag keeps at most one timer waiting. If setEntities() runs in the meantime, the waiting
  // pass simply works on the new shown_. The flag is cleared before fillRows() so that this pass
  // can schedule the next one, and passing `this` as context cancels the timer when the group is
  // destroyed.
  if (rows_.size() < shown_.size() && !fillPending_) {
    fillPending_ = true;
    QTimer::singleShot(0, this, [this] {
      fillPending_ = false;
      fillRows();
    });
  }
}

// Rows are filled and updated while the group is closed too, so opening it only has to show the
// body.
void EntityGroup::setOpen(bool open) {
  open_ = open;
  body_->setVisible(open);
}

}  // namespace qq
