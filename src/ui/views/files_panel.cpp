#include "ui/views/files_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "engine/decimal_text.h"
#include "ui/batch_summary.h"
#include "ui/messages.h"
#include "ui/value_format.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

namespace {

QString sizeLine(const BatchFile& file) {
  QString line = qs(fileSizeText(file.size));
  if (file.sourceKind != u"text") line += QStringLiteral(" · ") + qs(file.sourceKind).toUpper();
  return line;
}

}  // namespace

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

  activity_ = makeLabel({}, QStringLiteral("muted"), this);
  activity_->setObjectName(QStringLiteral("batchActivity"));
  activity_->hide();
  layout->addWidget(activity_);

  auto* summary = new QWidget(this);
  setClasses(summary, QStringLiteral("batch-summary"));
  auto* tiles = new QGridLayout(summary);
  tiles->setContentsMargins(0, 0, 0, 0);
  tiles->setHorizontalSpacing(8);
  files_ = makeTile(summary, QStringLiteral("filesTile"));
  entities_ = makeTile(summary, QStringLiteral("entitiesTile"));
  highRisk_ = makeTile(summary, QStringLiteral("highRiskTile"));
  int column = 0;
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

  auto* list = new QWidget(this);
  list->setObjectName(QStringLiteral("batchList"));
  setClasses(list, QStringLiteral("batch-list"));
  list_ = new QVBoxLayout(list);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(8);
  empty_ = makeLabel({}, QStringLiteral("empty-state"), list);
  empty_->setObjectName(QStringLiteral("filesEmpty"));
  list_->addWidget(empty_);
  layout->addWidget(list);
  layout->addStretch();

  connect(add_, &QPushButton::clicked, this, [this] { addFiles(); });
  connect(process_, &QPushButton::clicked, this, [this] { workspace_.processBatch(); });
  connect(export_, &QPushButton::clicked, this, [this] { workspace_.exportBatch(); });
  connect(clear_, &QPushButton::clicked, this, [this] { workspace_.clearBatch(); });
}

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
  if (!paths.isEmpty()) workspace_.addBatchFiles(paths);
}

void FilesPanel::refresh() {
  const BatchModel& batch = workspace_.batch();
  add_->setTexts(t(workspace_, u"Add Files"));
  process_->setTexts(t(workspace_, u"Process"));
  process_->setEnabled(!batch.files().empty());

  activity_->setVisible(batch.activity().has_value());
  if (batch.activity()) {
    const BatchActivity& activity = *batch.activity();
    setLabelText(
        activity_,
        t(workspace_, activity.kind == BatchActivity::Kind::Loading ? u"Load" : u"Process") + u' ' +
            qs(decimalText(activity.done)) + QStringLiteral(" / ") +
            qs(decimalText(activity.total)));
  }

  const BatchTotals totals = batchTotals(batch);
  setLabelText(files_.count, qs(decimalText(totals.files)));
  setLabelText(files_.label, t(workspace_, u"Files"));
  setLabelText(entities_.count, qs(decimalText(totals.entities)));
  setLabelText(entities_.label, t(workspace_, u"Entities"));
  setLabelText(highRisk_.count, qs(decimalText(totals.highRisk)));
  setLabelText(highRisk_.label, t(workspace_, u"High Risk"));

  export_->setTexts(t(workspace_, u"Export Safe JSON"));
  export_->setEnabled(!batch.results().empty());
  clear_->setTexts(t(workspace_, u"Clear"));
  clear_->setEnabled(!batch.files().empty() || !batch.results().empty());
  refreshRows();
}

FilesPanel::FileRow FilesPanel::makeRow(std::size_t index) {
  FileRow row{};
  row.box = new Box(QStringLiteral("batch-row"), list_->parentWidget());
  auto* layout = new QHBoxLayout(row.box);
  layout->setContentsMargins(10, 8, 8, 8);
  layout->setSpacing(8);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  row.name = new ElidedLabel(QStringLiteral("title"), row.box);
  row.name->setObjectName(QStringLiteral("batchName"));
  row.size = makeLabel({}, QStringLiteral("detail"), row.box);
  row.size->setObjectName(QStringLiteral("batchSize"));
  texts->addWidget(row.name);
  texts->addWidget(row.size);
  row.risk = makeLabel({}, QStringLiteral("risk low"), row.box);
  row.risk->setObjectName(QStringLiteral("batchRisk"));
  row.load = new ActionButton(Icon::FileUp, 15, QStringLiteral("ghost-button"), row.box);
  row.load->setObjectName(QStringLiteral("loadResultButton"));
  row.queued = makeLabel({}, QStringLiteral("batch-status muted"), row.box);
  row.queued->setObjectName(QStringLiteral("batchQueued"));
  layout->addLayout(texts, 1);
  layout->addWidget(row.risk, 0, Qt::AlignVCenter);
  layout->addWidget(row.load, 0, Qt::AlignVCenter);
  layout->addWidget(row.queued, 0, Qt::AlignVCenter);

  // Rows follow the file list by position, so a row loads whichever file it shows.
  connect(row.load, &QPushButton::clicked, this, [this, index] {
    const std::vector<BatchFile>& files = workspace_.batch().files();
    if (index < files.size()) workspace_.openBatchResult(files[index].id);
  });
  return row;
}

void FilesPanel::refreshRows() {
  const BatchModel& batch = workspace_.batch();
  const std::vector<BatchFile>& files = batch.files();
  setLabelText(empty_, t(workspace_, u"No files loaded"));
  empty_->setVisible(files.empty());
  while (rows_.size() > files.size()) {
    rows_.back().box->hide();
    rows_.back().box->deleteLater();
    rows_.pop_back();
  }
  while (rows_.size() < files.size()) {
    rows_.push_back(makeRow(rows_.size()));
    list_->addWidget(rows_.back().box);
    rows_.back().box->show();
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const BatchFile& file = files[i];
    const FileRow& row = rows_[i];
    row.name->setFullText(qs(file.name));
    setLabelText(row.size, sizeLine(file));
    const BatchResult* result = batchResultOf(batch, file.id);
    row.risk->setVisible(result != nullptr);
    row.load->setVisible(result != nullptr);
    row.queued->setVisible(result == nullptr);
    if (result != nullptr) {
      // Risk badges are drawn in capitals; the style sheet cannot transform text.
      const QString badge = qs(highRiskBadgeText(result->highRiskCount));
      setLabelText(row.risk, badge.toUpper());
      if (row.risk->accessibleName() != badge) row.risk->setAccessibleName(badge);
      setClasses(row.risk, result->highRiskCount > 0 ? QStringLiteral("risk high")
                                                     : QStringLiteral("risk low"));
      row.load->setTexts(t(workspace_, u"Load"));
    } else {
      setLabelText(row.queued, t(workspace_, u"Queued"));
    }
  }
}

}  // namespace qq
