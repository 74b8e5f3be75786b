/*
 * Lays out one entity as a clickable card with a risk badge, texts, confidence and a switch.
 * setEntity() can be called again with another entity, so it sets each varying text, style class
 * and state anew. The click handlers are connected once and read id_ when the click comes, so they
 * act on the entity shown last: the card selects it, the switch toggles it.
 */
#include "ui/views/entity_row.h"

#include <cmath>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/value_format.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

EntityRow::EntityRow(Workspace& workspace, QWidget* parent)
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
  // The stretch gives spare width to the text column, while the badge, the percentage and the
  // switch get none of it.
  layout->addWidget(main, 1);

  confidence_ = makeLabel({}, QStringLiteral("entity-meta"), this);
  layout->addWidget(confidence_, 0, Qt::AlignVCenter);
  switch_ = new Switch(this);
  switch_->setObjectName(QStringLiteral("entitySwitch"));
  setClasses(switch_, QStringLiteral("switch"));
  layout->addWidget(switch_, 0, Qt::AlignVCenter);

  connect(this, &QAbstractButton::clicked, this, [this] { workspace_.selectEntity(id_); });
  connect(switch_, &QAbstractButton::clicked, this, [this] { workspace_.toggleEntity(id_); });
}

void EntityRow::setEntity(const Entity& entity, const QString& placeholder, bool selected) {
  auto tr = [this](std::u16string_view text) { return t(workspace_, text); };
  if (id_ != entity.id) id_ = entity.id;
  // The whole class list is replaced, so a reused row loses "selected" when its new entity is not
  // the selected one.
  setClasses(this, selected ? QStringLiteral("entity-row selected") : QStringLiteral("entity-row"));

  // The style class uses the untranslated risk name, so styling does not depend on the language;
  // only the badge text is translated.
  const QString risk = qs(riskName(entity.risk));
  setClasses(risk_, QStringLiteral("risk ") + risk);
  // The badge reads in capitals; Chinese risk words have no case and stay as they are.
  setLabelText(risk_, tr(riskName(entity.risk)).toUpper());

  const QString label = tr(entity.label);
  label_->setFullText(label);
  value_->setFullText(qs(valuePreview(entity)));
  setLabelText(placeholder_, placeholder);
  // Set on each call, because a reused row may go from an entity with a placeholder to one
  // without.
  placeholder_->setVisible(!placeholder.isEmpty());
  // Whole percent, halves rounded up.
  const auto percent = static_cast<int>(std::floor(entity.confidence * 100 + 0.5));
  // A confidence of 0.875 gives 87.5, which becomes 88 after adding a half and rounding down, and
  // shows as "88%".
  setLabelText(confidence_, QString::number(percent) + u'%');

  switch_->setOn(entity.enabled);
  // Names what a click will do, not the current state: an enabled entity reads "Disable" and then
  // its label.
  const QString switchName = tr(entity.enabled ? u"Disable" : u"Enable") + u' ' + label;
  if (switch_->accessibleName() != switchName) switch_->setAccessibleName(switchName);
  // value_->text() is the whole preview even when the painted text is cut. It has to be read after
  // setFullText() above, or the name would carry the previous entity's value.
  const QString rowName = label + u' ' + value_->text();
  if (accessibleName() != rowName) setAccessibleName(rowName);
}

}  // namespace qq
