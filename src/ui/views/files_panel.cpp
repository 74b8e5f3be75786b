/*
 * Builds the batch view once in the constructor and from then on only writes the workspace's batch
 * state into those widgets. The buttons act on the workspace directly, except adding, which first
 * asks the chooser for paths. refresh() sets texts, visibility and enabled states and ends by
 * feeding the row model; clicks and keys on a row are resolved back to a file id through that
 * model. The handlers never call refresh() themselves, so a change shows only once refresh() is
 * called from outside this class.
 */
#include "ui/views/files_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "engine/decimal_text.h"
#include "ui/batch_summary.h"
#include "ui/views/batch_files_delegate.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

FilesPanel::FilesPanel(ViewEnv env, QWidget* parent) : Panel(env, parent) {
  setClasses(this, QStringLiteral("files-panel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(12);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(8);
  add_ = new ActionButton(Icon::FileUp, 17, QStringLiteral("primary-button full"), this);
  add_->setObjectName(QStringLiteral("addFilesButton"));
  process_ = new ActionButton(Icon::Scan, 16, QStringLiteral("secondary-button strong"), this);
  process_->setObjectName(QStringLiteral("processButton"));
  actions->addWidget(add_, 1);
  actions->addWidget(process_);
  layout->addLayout(actions);

  auto* activityRow = new QHBoxLayout;
  activityRow->setSpacing(8);
  activity_ = makeLabel({}, QStringLiteral("muted"), this);
  activity_->setObjectName(QStringLiteral("batchActivity"));
  activity_->hide();
  cancelLoad_ = new ActionButton(Icon::Cross, 15, QStringLiteral("ghost-button"), this);
  cancelLoad_->setObjectName(QStringLiteral("cancelLoadButton"));
  cancelLoad_->hide();
  activityRow->addWidget(activity_, 1);
  activityRow->addWidget(cancelLoad_);
  layout->addLayout(activityRow);

  auto* summary = new QWidget(this);
  setClasses(summary, QStringLiteral("batch-summary"));
  auto* tiles = new QGridLayout(summary);
  tiles->setContentsMargins(0, 0, 0, 0);
  tiles->setHorizontalSpacing(8);
  files_ = makeTile(summary, QStringLiteral("filesTile"));
  entities_ = makeTile(summary, QStringLiteral("entitiesTile"));
  highRisk_ = makeTile(summary, QStringLiteral("highRiskTile"));
  int column = 0;
  // A Tile holds just its two labels, so the box to place is reached as the count's parent.
  // `column` grows only in the stretch call, after the box is placed, which puts the tiles in
  // columns 0, 1 and 2 with equal widths to share.
  for (const Tile& tile : {files_, entities_, highRisk_}) {
    tiles->addWidget(tile.count->parentWidget(), 0, column);
    tiles->setColumnStretch(column++, 1);
  }
  layout->addWidget(summary);

  auto* results = new QGridLayout;
  results->setHorizontalSpacing(8);
  export_ = new ActionButton(Icon::Download, 15, QStringLiteral("ghost-button"), this);
  export_->setObjectName(QStringLiteral("exportBatchButton"));
  clear_ = new ActionButton(Icon::Trash, 15, QStringLiteral("ghost-button"), this);
  clear_->setObjectName(QStringLiteral("clearBatchButton"));
  results->addWidget(export_, 0, 0);
  results->addWidget(clear_, 0, 1);
  layout->addLayout(results);

  empty_ = makeLabel({}, QStringLiteral("empty-state"), this);
  empty_->setObjectName(QStringLiteral("filesEmpty"));
  layout->addWidget(empty_);
  list_ = new RowListView(this);
  list_->setObjectName(QStringLiteral("batchList"));
  model_ = new BatchFilesModel(list_);
  list_->setItemDelegate(new BatchFilesDelegate(list_));
  list_->setModel(model_);
  // The load area of a row is painted by the delegate and is no widget, so a click has to be
  // tested against it. loadRect() gets only the row's size and status text, which means `at` is
  // compared in coordinates that start at the row's own corner. A click elsewhere in the row does
  // nothing.
  list_->onClick([this](const QModelIndex& index, const QPoint& at) {
    const QString load = index.data(BatchFilesModel::StatusTextRole).toString();
    if (BatchFilesDelegate::loadRect(list_->visualRect(index).size(), load).contains(at)) {
      loadRow(index);
    }
  });
  // A key has no position to test, so it acts on the row as a whole. These three keys return true
  // even when loadRow() ignores an unprocessed row.
  list_->onKey([this](const QModelIndex& index, int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
    loadRow(index);
    return true;
  });
  layout->addWidget(list_);
  layout->addStretch();

  connect(add_, &QPushButton::clicked, this, [this] { addFiles(); });
  connect(process_, &QPushButton::clicked, this, [this] { workspace_.processBatch(); });
  connect(export_, &QPushButton::clicked, this, [this] { workspace_.exportBatch(); });
  connect(clear_, &QPushButton::clicked, this, [this] { workspace_.clearBatch(); });
  connect(cancelLoad_, &QPushButton::clicked, this, [this] { workspace_.cancelImports(); });
}

// Stacks an empty count over an empty label inside a new box; refresh() fills both. The caller
// still has to place the box in a layout.
FilesPanel::Tile FilesPanel::makeTile(QWidget* parent, const QString& objectName) {
  auto* box = new Box(QStringLiteral("tile"), parent);
  box->setObjectName(objectName);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(0);
  Tile tile{makeLabel({}, QStringLiteral("stat-count"), box),
            makeLabel({}, QStringLiteral("tile-label"), box)};
  layout->addWidget(tile.count);
  layout->addWidget(tile.label);
  return tile;
}

void FilesPanel::addFiles() {
  // The chooser asks anew each time, so the same files can be added again.
  const QStringList paths = env_.chooser.choose(this, FileChooser::Kind::Documents, true);
  // A cancelled dialog gives an empty list, and the batch is then left alone.
  if (!paths.isEmpty()) workspace_.addBatchFiles(paths);
}

void FilesPanel::refresh() {
  const BatchModel& batch = workspace_.batch();
  add_->setTexts(tr("Add Files"));
  process_->setTexts(tr("Process"));
  process_->setEnabled(!batch.files().empty());

  activity_->setVisible(batch.activity().has_value());
  // Only loading can be cancelled here: while files are processed, the activity text shows but
  // this button stays hidden. The first operand also guards the access to an activity that may not
  // be set.
  cancelLoad_->setVisible(batch.activity() &&
                          batch.activity()->kind == BatchActivity::Kind::Loading);
  cancelLoad_->setTexts(tr("Cancel"));
  if (batch.activity()) {
    const BatchActivity& activity = *batch.activity();
    // Loading with 2 of 5 files done reads "Load 2 / 5" in English. Without an activity the old
    // text stays in the label, which is hidden by then.
    setLabelText(activity_,
                 (activity.kind == BatchActivity::Kind::Loading ? tr("Load") : tr("Process")) +
                     u' ' + qs(decimalText(activity.done)) + QStringLiteral(" / ") +
                     qs(decimalText(activity.total)));
  }

  const BatchTotals totals = batchTotals(batch);
  setLabelText(files_.count, qs(decimalText(totals.files)));
  setLabelText(files_.label, tr("Files"));
  setLabelText(entities_.count, qs(decimalText(totals.entities)));
  setLabelText(entities_.label, tr("Entities"));
  setLabelText(highRisk_.count, qs(decimalText(totals.highRisk)));
  setLabelText(highRisk_.label, tr("High Risk"));

  export_->setTexts(tr("Export Safe JSON"));
  // Export depends on results, not on files: adding files alone does not enable it.
  export_->setEnabled(!batch.results().empty());
  clear_->setTexts(tr("Clear"));
  // Either list is enough, so results can still be cleared when no files are left.
  clear_->setEnabled(!batch.files().empty() || !batch.results().empty());
  feedList();
}

void FilesPanel::feedList() {
  const BatchModel& batch = workspace_.batch();
  setLabelText(empty_, tr("No files loaded"));
  // The notice and the list follow the same test in opposite ways, so exactly one of them is
  // shown.
  empty_->setVisible(batch.files().empty());
  list_->setVisible(!batch.files().empty());
  model_->setFiles(batch.files(), batch.results(), workspace_.window().language());
}

void FilesPanel::loadRow(const QModelIndex& index) {
  // Clicks and keys both end here, so this one check keeps rows that are not processed from being
  // opened.
  if (!index.data(BatchFilesModel::ProcessedRole).toBool()) return;
  workspace_.openBatchResult(index.data(BatchFilesModel::FileIdRole).toString().toStdU16String());
}

}  // namespace qq
