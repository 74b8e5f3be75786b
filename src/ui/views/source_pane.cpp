/*
 * Joins a text editor, a row of actions and a marked view of the same text, while the workspace
 * holds the source, the selection and the scan state. Typing, file drops, buttons and cursor moves
 * go out as workspace calls. The scan model's signals come back and run the show functions for the
 * parts they affect. The widgets are built without texts, so showAll() runs at the end of the
 * constructor and again on each language change.
 */
#include "ui/views/source_pane.h"

#include <QVBoxLayout>

#include "engine/whitespace.h"
#include "ui/views/flow_layout.h"
#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

SourcePane::SourcePane(ViewEnv env, QWidget* parent)
    : Box(QStringLiteral("pane source-pane"), parent), env_(env), workspace_(env.workspace) {
  setObjectName(QStringLiteral("sourcePane"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);

  head_ = new PaneHead(false, this);
  counter_ = makeLabel({}, QStringLiteral("counter"));
  counter_->setObjectName(QStringLiteral("sourceCounter"));
  import_ = new ActionButton(Icon::FileUp, 18, QStringLiteral("icon-button"));
  paste_ = new ActionButton(Icon::ClipboardArrow, 18, QStringLiteral("icon-button"));
  clear_ = new ActionButton(Icon::Cross, 18, QStringLiteral("icon-button"));
  import_->setObjectName(QStringLiteral("importSourceButton"));
  paste_->setObjectName(QStringLiteral("pasteButton"));
  clear_->setObjectName(QStringLiteral("clearSourceButton"));
  head_->tools()->addWidget(counter_);
  head_->tools()->addWidget(import_);
  head_->tools()->addWidget(paste_);
  head_->tools()->addWidget(clear_);
  layout->addWidget(head_);

  editor_ = new TextEditor(
      QStringLiteral("source-editor"),
      [this](std::u16string text) { workspace_.editSource(std::move(text)); }, this);
  editor_->setObjectName(QStringLiteral("sourceEditor"));
  editor_->setMinimumHeight(230);
  // A dropped file takes the same route as one picked with the import button.
  editor_->acceptFileDrops([this](const QString& path) { workspace_.importSourceFile(path); });
  // The editor has stretch 100 and the marked box below has 66, while the rows between have none.
  // With 830 pixels for the two they get 500 and 330; the minimum heights take over when space is
  // short.
  layout->addWidget(editor_, 100);

  auto* actions = new QWidget(this);
  actions->setObjectName(QStringLiteral("source-actions"));
  setClasses(actions, QStringLiteral("source-actions"));
  auto* actionLayout = new FlowLayout(actions, 5);
  actionLayout->setContentsMargins(9, 10, 9, 10);
  mark_ = new ActionButton(Icon::EyeOff, 16, QStringLiteral("secondary-button"));
  addRule_ = new ActionButton(Icon::Plus, 16, QStringLiteral("secondary-button"));
  sample_ = new ActionButton(Icon::Play, 16, QStringLiteral("secondary-button"));
  scan_ = new ActionButton(Icon::Scan, 16, QStringLiteral("secondary-button"));
  mark_->setObjectName(QStringLiteral("markSelectedButton"));
  addRule_->setObjectName(QStringLiteral("addRuleButton"));
  sample_->setObjectName(QStringLiteral("sampleButton"));
  scan_->setObjectName(QStringLiteral("scanButton"));
  for (ActionButton* button : {mark_, addRule_, sample_, scan_}) actionLayout->addWidget(button);
  layout->addWidget(actions);

  auto* marked = new Box(QStringLiteral("marked-source"), this);
  marked->setObjectName(QStringLiteral("markedSource"));
  marked->setMinimumHeight(190);
  auto* markedLayout = new QVBoxLayout(marked);
  markedLayout->setContentsMargins(12, 8, 6, 6);
  markedLayout->setSpacing(4);
  auto* miniHead = new QHBoxLayout;
  markedTitle_ = makeLabel({}, QStringLiteral("mini-head"));
  scanStatus_ = makeLabel({}, QStringLiteral("mini-status"));
  scanStatus_->setObjectName(QStringLiteral("scanStatus"));
  miniHead->addWidget(markedTitle_);
  miniHead->addStretch();
  miniHead->addWidget(scanStatus_);
  markedLayout->addLayout(miniHead);
  markedBody_ = new QStackedWidget(marked);
  marked_ = new MarkedTextView(workspace_, markedBody_);
  auto* empty = new QWidget(markedBody_);
  empty->setObjectName(QStringLiteral("scanEmptyState"));
  auto* emptyLayout = new QVBoxLayout(empty);
  emptyLayout->addStretch();
  emptyLayout->addWidget(makeIconLabel(Icon::Scan, palette::color(palette::kSubtle), 24), 0,
                         Qt::AlignHCenter);
  emptyTitle_ = makeLabel({}, QStringLiteral("title"));
  emptyDetail_ = makeLabel({}, QStringLiteral("empty-state"));
  emptyTitle_->setAlignment(Qt::AlignHCenter);
  emptyDetail_->setAlignment(Qt::AlignHCenter);
  emptyDetail_->setWordWrap(true);
  emptyLayout->addWidget(emptyTitle_);
  emptyLayout->addWidget(emptyDetail_);
  emptyLayout->addStretch();
  // The order of these two calls sets the page numbers that showMarkedSource() uses: 0 for the
  // marked text, 1 for the notice.
  markedBody_->addWidget(marked_);
  markedBody_->addWidget(empty);
  markedLayout->addWidget(markedBody_);
  layout->addWidget(marked, 66);

  connect(import_, &QPushButton::clicked, this, [this] {
    const QStringList paths = env_.chooser.choose(this, FileChooser::Kind::Documents, false);
    if (!paths.isEmpty()) workspace_.importSourceFile(paths.front());
  });
  connect(paste_, &QPushButton::clicked, this, [this] { workspace_.pasteFromClipboard(); });
  // The editor goes first and the workspace second, so a sourceChanged raised by loadSource()
  // finds the clearing already done in the editor.
  connect(clear_, &QPushButton::clicked, this, [this] {
    editor_->clearUndoably();
    workspace_.loadSource(u"");
  });
  connect(mark_, &QPushButton::clicked, this, [this] { workspace_.markSelection(); });
  // Adds no rule itself; it opens the Rules tab, where the form is.
  connect(addRule_, &QPushButton::clicked, this, [this] { workspace_.setActiveTab(Tab::Rules); });
  connect(sample_, &QPushButton::clicked, this, [this] { workspace_.loadSample(); });
  connect(scan_, &QPushButton::clicked, this, [this] { workspace_.runScan(true); });
  // Both signals are needed: a cursor that moves without selecting changes the reported position
  // while the selection stays empty, which selectionChanged does not report.
  connect(editor_, &QPlainTextEdit::selectionChanged, this, [this] { reportSelection(); });
  connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] { reportSelection(); });

  const ScanModel& scan = workspace_.scan();
  connect(&workspace_.window(), &WindowModel::languageChanged, this, [this] { showAll(); });
  // The scan status is left out here because it has a signal of its own.
  connect(&scan, &ScanModel::sourceChanged, this, [this] {
    showSource();
    showMarkedSource();
  });
  connect(&scan, &ScanModel::selectionChanged, this, [this] { showMarkable(); });
  // The scan state decides both the status text and the page of the marked box, so the two are
  // updated together.
  connect(&scan, &ScanModel::scanStatusChanged, this, [this] {
    showScanStatus();
    showMarkedSource();
  });
  connect(&scan, &ScanModel::detectionsChanged, this, [this] {
    showScanStatus();
    showMarkedSource();
  });
  // Selecting another entity changes neither the enabled count nor the scan time, so the status
  // stays as it is.
  connect(&scan, &ScanModel::selectedEntityChanged, this, [this] { showMarkedSource(); });
  showAll();
}

// Passes the cursor's range to the workspace as offsets in UTF-16 units, the same units that index
// a std::u16string. While showingValue() holds, cursor moves are not passed on, so they do not
// replace the selection in the workspace.
void SourcePane::reportSelection() {
  if (editor_->showingValue()) return;
  const QTextCursor cursor = editor_->textCursor();
  // selectionStart() is the smaller end even for a backward drag, so the range needs no swap:
  // dragging from 9 to 4 gives {4, 9}, and a bare cursor at 5 gives {5, 5}.
  const auto start = static_cast<std::size_t>(cursor.selectionStart());
  const auto end = static_cast<std::size_t>(cursor.selectionEnd());
  workspace_.setSelection({start, end});
}

void SourcePane::showAll() {
  head_->setTexts(tr("Source"), tr("Original Text"));
  // The first argument is empty because these three buttons show just an icon; the words go in as
  // the second.
  import_->setTexts({}, tr("Import file"));
  paste_->setTexts({}, tr("Paste from clipboard"));
  clear_->setTexts({}, tr("Clear source"));
  showPlaceholder(editor_, tr("Paste emails, logs, prompts, configs, resumes, contracts..."));
  mark_->setTexts(tr("Mark Selected"));
  addRule_->setTexts(tr("Add Rule"));
  sample_->setTexts(tr("Sample"));
  scan_->setTexts(tr("Scan"));
  setLabelText(markedTitle_, tr("Marked Source"));
  setLabelText(emptyTitle_, tr("Manual scan required"));
  setLabelText(emptyDetail_, tr("Large or changed text is waiting for a fresh local scan."));
  // The counter and the scan status contain translated words, so they are composed again along
  // with the fixed captions.
  showSource();
  showScanStatus();
  showMarkedSource();
}

// Updates the counter and the editor from the scan model, whose flag picks the way in which the
// editor takes the text.
void SourcePane::showSource() {
  const std::u16string& source = workspace_.scan().sourceText();
  // The size counts UTF-16 units, so a character outside the basic plane, such as an emoji, adds
  // two. %Ln writes the number in the locale's format and selects the plural form.
  setLabelText(counter_, tr("%Ln chars", nullptr, static_cast<int>(source.size())));
  // The editor keeps its text when the change came from its own typing.
  if (workspace_.scan().sourceReplacedUndoably()) {
    editor_->showUndoably(source);
  } else {
    editor_->show(source);
  }
  // New source text can change what is selected, so the mark button is checked again.
  showMarkable();
}

void SourcePane::showMarkable() {
  // An empty or blank selection leaves nothing to mark, so the button is disabled for it.
  mark_->setEnabled(!isBlank(workspace_.scan().selectedText()));
}

void SourcePane::showScanStatus() {
  const ScanModel& scan = workspace_.scan();
  QString status;
  switch (scan.scanState()) {
    case ScanState::Current:
      // Three enabled detections give "3 enabled", followed by a dot and the time of the last
      // scan. Without a time, the separator is left out as well.
      status = tr("%n enabled", nullptr, static_cast<int>(scan.enabledCount()));
      if (scan.lastScanTime()) status += QStringLiteral(" · ") + qs(*scan.lastScanTime());
      break;
    case ScanState::Pending:
      status = tr("Scanning...");
      break;
    case ScanState::Stale:
      status = tr("Scan required");
      break;
    case ScanState::Idle:
      status = tr("No scan");
      break;
  }
  setLabelText(scanStatus_, status);
}

// Only Stale brings up the notice; Pending and Idle stay on the first page, so a running scan
// keeps the marked view in place. The view is refreshed just while its page is shown, and the
// scanStatusChanged signal that ends Stale leads back here to fill it.
void SourcePane::showMarkedSource() {
  const bool stale = workspace_.scan().scanState() == ScanState::Stale;
  markedBody_->setCurrentIndex(stale ? 1 : 0);
  if (stale) {
    marked_->forget();
  } else {
    marked_->refresh();
  }
}

}  // namespace qq
