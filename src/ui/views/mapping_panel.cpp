/*
 * Builds the mapping view once and then mirrors the workspace's mappings into it. refresh() sets
 * the texts, lets one empty test decide what is shown and enabled, and passes the entries to the
 * row model. Export and Clear All go straight to the workspace without a refresh here, so the
 * result shows at the next refresh() from outside.
 */
#include "ui/views/mapping_panel.h"

#include <QHBoxLayout>

#include "ui/views/mapping_delegate.h"
#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/workspace.h"

namespace qq {

MappingPanel::MappingPanel(ViewEnv env, QWidget* parent) : Panel(env, parent) {
  setClasses(this, QStringLiteral("mapping-panel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(12);

  warning_ = new Box(QStringLiteral("mapping-warning"), this);
  warning_->setObjectName(QStringLiteral("mappingWarning"));
  auto* warningLayout = new QHBoxLayout(warning_);
  warningLayout->setContentsMargins(12, 10, 12, 10);
  warningLayout->setSpacing(10);
  // Aligned to the top, the icon stays beside the title when the detail below it wraps onto more
  // lines.
  warningLayout->addWidget(makeIconLabel(Icon::FileAlert, palette::color(palette::kAmber), 18), 0,
                           Qt::AlignTop);
  auto* warningText = new QVBoxLayout;
  warningText->setSpacing(2);
  warningTitle_ = makeLabel({}, QStringLiteral("title"), warning_);
  warningDetail_ = makeLabel({}, QStringLiteral("detail"), warning_);
  // Without wrapping, the whole sentence on one line would set the least width of the panel.
  warningDetail_->setWordWrap(true);
  warningText->addWidget(warningTitle_);
  warningText->addWidget(warningDetail_);
  warningLayout->addLayout(warningText, 1);
  layout->addWidget(warning_);

  auto* head = new QWidget(this);
  head->setObjectName(QStringLiteral("mapping-head"));
  auto* headLayout = new QHBoxLayout(head);
  headLayout->setContentsMargins(0, 0, 0, 0);
  headLayout->setSpacing(8);
  count_ = makeLabel({}, QStringLiteral("title"), head);
  count_->setObjectName(QStringLiteral("mappingCount"));
  headLayout->addWidget(count_, 1);
  export_ = new ActionButton(Icon::Download, 15, QStringLiteral("ghost-button"), head);
  clearAll_ = new ActionButton(Icon::Trash, 15, QStringLiteral("ghost-button"), head);
  export_->setObjectName(QStringLiteral("exportMappingButton"));
  clearAll_->setObjectName(QStringLiteral("clearMappingButton"));
  headLayout->addWidget(export_);
  headLayout->addWidget(clearAll_);
  layout->addWidget(head);

  empty_ = makeLabel({}, QStringLiteral("empty-state"), this);
  empty_->setObjectName(QStringLiteral("mappingEmpty"));
  layout->addWidget(empty_);
  list_ = new RowListView(this);
  list_->setObjectName(QStringLiteral("mapping-list"));
  model_ = new MappingModel(list_);
  // A Qt view takes ownership of neither its delegate nor its model, so both get the list as
  // parent and are deleted with it.
  list_->setItemDelegate(new MappingDelegate(list_));
  list_->setModel(model_);
  layout->addWidget(list_);
  // Takes up spare height below, so the content stays at the top, also while the list is hidden.
  layout->addStretch();

  connect(export_, &QPushButton::clicked, this, [this] { workspace_.exportMappings(); });
  connect(clearAll_, &QPushButton::clicked, this, [this] { workspace_.clearMappings(); });
}

void MappingPanel::refresh() {
  const std::vector<MappingEntry>& mappings = workspace_.cleaning().mappings();
  const bool empty = mappings.empty();

  warning_->setVisible(!empty);
  setLabelText(warningTitle_, tr("Mapping contains originals"));
  setLabelText(warningDetail_, tr("Export only for local restore, audit, or debugging."));
  // The count stays visible without entries and then reads "0 active" in English, next to two
  // disabled buttons.
  setLabelText(count_, QString::number(mappings.size()) + u' ' + tr("active"));
  export_->setTexts(tr("Export"));
  export_->setEnabled(!empty);
  clearAll_->setTexts(tr("Clear All"));
  clearAll_->setEnabled(!empty);
  setLabelText(empty_, tr("No active mapping"));
  empty_->setVisible(empty);
  list_->setVisible(!empty);
  // Runs for an empty mapping too, so the model is handed the empty list and does not keep the
  // rows it was last given.
  feedList();
}

void MappingPanel::feedList() {
  model_->setMappings(workspace_.cleaning().mappings(), workspace_.window().language());
}

}  // namespace qq
