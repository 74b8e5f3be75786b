/*
 * Holds the cleaned prompt with its copy and export actions, and below it the AI reply with the
 * text restored from it. Buttons and editors call the workspace and do not update one another. The
 * models then signal what changed, and the matching show method reads the new state and redraws
 * its part. showAll() sets the translated texts and runs those methods, both at the end of the
 * constructor and after a language change. The marks in the restored text depend on that text
 * being in the view first, so showRestored() sets it before it calls showRestoreReport().
 */
#include "ui/views/result_pane.h"

#include <QTextCursor>
#include <QVBoxLayout>

#include "engine/whitespace.h"
#include "ui/messages.h"
#include "ui/views/conversation_bar.h"
#include "ui/views/document_positions.h"
#include "ui/views/originals_text_view.h"
#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/views/theme.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

// Builds the widgets from top to bottom, then connects them, and only then calls showAll(), which
// uses nearly all the member pointers set here.
ResultPane::ResultPane(Workspace& workspace, QWidget* parent)
    : Box(QStringLiteral("pane result-pane"), parent), workspace_(workspace) {
  setObjectName(QStringLiteral("resultPane"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);

  head_ = new PaneHead(false, this);
  export_ = new ActionButton(Icon::Download, 16, QStringLiteral("ghost-button"));
  copy_ = new ActionButton(Icon::Clipboard, 16, QStringLiteral("ghost-button"));
  export_->setObjectName(QStringLiteral("exportCleanedButton"));
  copy_->setObjectName(QStringLiteral("copyCleanedButton"));
  head_->tools()->addWidget(export_);
  head_->tools()->addWidget(copy_);
  layout->addWidget(head_);
  // The bar is not kept in a member: the pane owns it as its parent, and no method here updates
  // it.
  layout->addWidget(new ConversationBar(workspace_, this));

  cleaned_ = new TextEditor(
      QStringLiteral("output-editor"),
      [this](std::u16string text) { workspace_.editCleanedText(std::move(text)); }, this);
  cleaned_->setObjectName(QStringLiteral("cleanedEditor"));
  // The conversation bar above takes part of its room.
  cleaned_->setMinimumHeight(222);
  // This factor works with the 105 of the restore block: height beyond the minimums is shared
  // about evenly, 100 to 105, while the strip between them has no stretch of its own.
  layout->addWidget(cleaned_, 100);

  auto* strip = new Box(QStringLiteral("primary-strip"), this);
  auto* stripColumn = new QVBoxLayout(strip);
  stripColumn->setContentsMargins(12, 7, 12, 7);
  stripColumn->setSpacing(6);
  auto* stripLayout = new QHBoxLayout;
  stripLayout->setSpacing(8);
  stripColumn->addLayout(stripLayout);
  cleanAndCopy_ = new ActionButton(Icon::ClipboardCheck, 18, QStringLiteral("primary-button"));
  clearSession_ = new ActionButton(Icon::Trash, 17, QStringLiteral("danger-button"));
  cleanAndCopy_->setObjectName(QStringLiteral("cleanAndCopyButton"));
  clearSession_->setObjectName(QStringLiteral("clearSessionButton"));
  stripLayout->addWidget(cleanAndCopy_, 1);
  stripLayout->addWidget(clearSession_);
  // Stays until the user acts, so nobody takes the old clipboard for the cleaned prompt.
  cleanRefused_ = makeLabel({}, QStringLiteral("clean-notice"), strip);
  cleanRefused_->setObjectName(QStringLiteral("cleanRefusedNotice"));
  cleanRefused_->setWordWrap(true);
  cleanRefused_->hide();
  stripColumn->addWidget(cleanRefused_);
  layout->addWidget(strip);

  auto* restoreBlock = new QWidget(this);
  restoreBlock->setObjectName(QStringLiteral("restore-block"));
  restoreBlock->setMinimumHeight(320);
  auto* restoreLayout = new QVBoxLayout(restoreBlock);
  restoreLayout->setContentsMargins(0, 0, 0, 0);
  restoreLayout->setSpacing(0);
  restoreHead_ = new PaneHead(true, restoreBlock);
  exportRestored_ = new ActionButton(Icon::Download, 16, QStringLiteral("ghost-button"));
  copyRestored_ = new ActionButton(Icon::Clipboard, 16, QStringLiteral("ghost-button"));
  exportRestored_->setObjectName(QStringLiteral("exportRestoredButton"));
  copyRestored_->setObjectName(QStringLiteral("copyRestoredButton"));
  restoreHead_->tools()->addWidget(exportRestored_);
  restoreHead_->tools()->addWidget(copyRestored_);
  restoreLayout->addWidget(restoreHead_);
  reply_ = new TextEditor(
      QStringLiteral("restore-editor"),
      [this](std::u16string text) { workspace_.editAiReply(std::move(text)); }, restoreBlock);
  reply_->setObjectName(QStringLiteral("replyEditor"));
  reply_->setMinimumHeight(108);
  // The reply and what it restores to get the same room, font and margins, one above the other.
  restoreLayout->addWidget(reply_, 1);
  auto* restoreActions = new QWidget(restoreBlock);
  restoreActions->setObjectName(QStringLiteral("restore-actions"));
  auto* restoreActionLayout = new QHBoxLayout(restoreActions);
  restoreActionLayout->setContentsMargins(12, 8, 12, 8);
  restore_ = new ActionButton(Icon::RotateCcw, 16, QStringLiteral("secondary-button strong"));
  restore_->setObjectName(QStringLiteral("restoreButton"));
  restoreActionLayout->addWidget(restore_);
  restoreActionLayout->addSpacing(10);
  restoreSummary_ = makeLabel({}, QStringLiteral("detail"), restoreActions);
  restoreSummary_->setObjectName(QStringLiteral("restoreSummary"));
  // A long summary wraps beside the button rather than widening the pane.
  restoreSummary_->setWordWrap(true);
  restoreActionLayout->addWidget(restoreSummary_, 1);
  restoreLayout->addWidget(restoreActions);
  // Copying a selection takes this route through the workspace rather than the view's own copy, in
  // line with the Copy button, which also calls the workspace.
  restored_ = new OriginalsTextView(
      [this](const QString& selection) {
        workspace_.copyRestoredSelection(selection.toStdU16String());
      },
      restoreBlock);
  restored_->setObjectName(QStringLiteral("restoredOutput"));
  setClasses(restored_, QStringLiteral("restored-output"));
  restored_->setFont(monospaceFont(13));
  restored_->document()->setDocumentMargin(6);
  restored_->setMinimumHeight(108);
  restoreLayout->addWidget(restored_, 1);
  layout->addWidget(restoreBlock, 105);

  connect(export_, &QPushButton::clicked, this, [this] { workspace_.exportCleanedText(); });
  connect(copy_, &QPushButton::clicked, this, [this] { workspace_.copyCleanedText(); });
  connect(cleanAndCopy_, &QPushButton::clicked, this, [this] { workspace_.cleanAndCopy(); });
  connect(clearSession_, &QPushButton::clicked, this, [this] { workspace_.clearSession(); });
  connect(exportRestored_, &QPushButton::clicked, this,
          [this] { workspace_.exportRestoredText(); });
  connect(copyRestored_, &QPushButton::clicked, this, [this] { workspace_.copyRestoredText(); });
  connect(restore_, &QPushButton::clicked, this, [this] { workspace_.restoreReply(); });

  // The models are not owned by the pane. Passing `this` as the context object ends these
  // connections when the pane is destroyed, so no signal reaches a dead pane.
  const CleaningModel& cleaning = workspace_.cleaning();
  connect(&workspace_.window(), &WindowModel::languageChanged, this, [this] { showAll(); });
  connect(&cleaning, &CleaningModel::cleanedTextChanged, this, [this] { showCleaned(); });
  connect(&cleaning, &CleaningModel::readinessChanged, this, [this] { showCopyActions(); });
  // A new source leaves the cleaned text on show as it is; it matters here because the copy
  // buttons depend on whether the source is blank.
  connect(&workspace_.scan(), &ScanModel::sourceChanged, this, [this] { showCopyActions(); });
  connect(&cleaning, &CleaningModel::aiReplyChanged, this, [this] { showReply(); });
  connect(&cleaning, &CleaningModel::restoredTextChanged, this, [this] { showRestored(); });
  connect(&cleaning, &CleaningModel::cleanRefusedChanged, this, [this] { showCleanRefused(); });
  showAll();
}

// Sets the texts that depend only on the language, then lets the show methods add those that also
// depend on state. The label of copy_ is one of these: it comes from showCopyActions(), reached
// through showCleaned().
void ResultPane::showAll() {
  head_->setTexts(tr("Output"), tr("Cleaned Prompt"));
  export_->setTexts(tr("Export"));
  showPlaceholder(cleaned_, tr("[EMAIL_1], [SECRET_1], and other placeholders appear here."));
  cleanAndCopy_->setTexts(tr("Clean & Copy"));
  clearSession_->setTexts(tr("Clear Session"));
  restoreHead_->setTexts(tr("Restore"), tr("AI Reply"));
  exportRestored_->setTexts(tr("Export"));
  copyRestored_->setTexts(tr("Copy"));
  showPlaceholder(reply_, tr("Paste AI output with placeholders..."));
  restore_->setTexts(tr("Restore Placeholders"));
  showRestoreReport();
  showPlaceholder(restored_, tr("Restored output"));
  showCleaned();
  showReply();
  showRestored();
  showCleanRefused();
}

// The text is set on each call, even while the notice is hidden, so a language change reaches it
// as well.
void ResultPane::showCleanRefused() {
  cleanRefused_->setText(sharedText(kCleanRefusedNotice));
  cleanRefused_->setVisible(workspace_.cleaning().cleanRefused());
}

// Ends with the copy actions because their state depends on the cleaned text too.
void ResultPane::showCleaned() {
  const std::u16string& cleaned = workspace_.cleaning().cleanedText();
  export_->setEnabled(!cleaned.empty());
  // The editor keeps its text when the change came from its own typing.
  cleaned_->show(cleaned);
  showCopyActions();
}

// Runs after changes to the cleaned text, the readiness or the source, since the buttons depend on
// all three. The label of copy_ follows canCopy(), so it announces whether a click copies the
// present prompt or cleans the source first.
void ResultPane::showCopyActions() {
  const bool canCopy = workspace_.cleaning().canCopy();
  const bool sourceBlank = isBlank(workspace_.scan().sourceText());
  copy_->setTexts(canCopy ? tr("Copy") : tr("Clean & Copy"),
                  canCopy ? tr("Copy cleaned prompt") : tr("Clean source and copy"));
  // Either text is enough for copy_, while cleanAndCopy_ needs a source. With a cleaned prompt and
  // a source of only spaces, the first is enabled and the second is not; with both empty, neither
  // is.
  copy_->setEnabled(!workspace_.cleaning().cleanedText().empty() || !sourceBlank);
  cleanAndCopy_->setEnabled(!sourceBlank);
}

void ResultPane::showReply() {
  const std::u16string& reply = workspace_.cleaning().aiReply();
  reply_->show(reply);
  // A reply of nothing but whitespace counts as blank, so it cannot be restored, though the editor
  // still shows it.
  restore_->setEnabled(!isBlank(reply));
}

void ResultPane::showRestored() {
  const std::u16string& restored = workspace_.cleaning().restoredText();
  exportRestored_->setEnabled(!restored.empty());
  copyRestored_->setEnabled(!restored.empty());
  // Replacing the document's content leaves earlier cursors without their selections, so the marks
  // have to be built again after this line, not before it.
  restored_->setPlainText(qs(restored));
  showRestoreReport();
}

// Writes the summary line and marks the values that came from altered placeholders. Without a
// report both lists stay empty, which removes earlier marks and hides the summary.
void ResultPane::showRestoreReport() {
  const std::optional<ReplyRestore>& report = workspace_.cleaning().restoration();
  QList<QTextEdit::ExtraSelection> marks;
  QStringList parts;
  if (report) {
    std::size_t exact = 0;
    std::size_t altered = 0;
    // One placeholder can occur in both forms. Outcomes of 2 exact with 1 altered, and 1 exact
    // with 0 altered, give exact 3 and altered 1, shown as "4 restored · 1 from altered forms".
    for (const PlaceholderOutcome& outcome : report->restored) {
      exact += outcome.exact;
      altered += outcome.variantCount;
    }
    // tr() takes its %n count as an int, while the sizes and sums are std::size_t.
    const auto count = [](std::size_t n) { return static_cast<int>(n); };
    // Added whenever there is a report, even for a count of 0, so a restore that found nothing
    // still says so. The other parts appear only when their count is above zero.
    parts << tr("%n restored", "", count(exact + altered));
    if (altered > 0) parts << tr("%n from altered forms", "", count(altered));
    if (!report->unknown.empty())
      parts << tr("%n unknown placeholders", "", count(report->unknown.size()));
    if (!report->ambiguous.empty())
      parts << tr("%n ambiguous forms left as written", "", count(report->ambiguous.size()));
    // Values put back from an altered placeholder are worth a second look.
    const DocumentPositions positions(workspace_.cleaning().restoredText());
    QTextCharFormat alteredMark;
    alteredMark.setBackground(palette::color("#b36b0026"));
    alteredMark.setUnderlineStyle(QTextCharFormat::DotLine);
    alteredMark.setUnderlineColor(palette::color(palette::kAmber));
    for (const VariantSpan& span : report->variantSpans) {
      QTextCursor cursor(restored_->document());
      // The spans are offsets into the restored text, and positions turns them into positions in
      // the document. The first call sets the anchor and the second moves only the cursor, which
      // selects the text between them.
      cursor.setPosition(positions.at(span.start));
      cursor.setPosition(positions.at(span.end), QTextCursor::KeepAnchor);
      marks.append({cursor, alteredMark});
    }
  }
  // Replaces the whole set of marks. Extra selections are drawn over the text without changing the
  // document, so copied text carries none of this formatting.
  restored_->setExtraSelections(marks);
  setLabelText(restoreSummary_, parts.join(QStringLiteral(" · ")));
  restoreSummary_->setVisible(!parts.isEmpty());
}

}  // namespace qq
