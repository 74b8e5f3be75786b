#include "ui/views/marked_text_view.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

namespace {

QTextCharFormat plainFormat() {
  QTextCharFormat plain;
  plain.setForeground(palette::color(palette::kInk));
  return plain;
}

}  // namespace

MarkedTextView::MarkedTextView(Workspace& workspace, QWidget* parent)
    : QTextBrowser(parent), workspace_(workspace) {
  setObjectName(QStringLiteral("markedText"));
  setClasses(this, QStringLiteral("marked-text"));
  setOpenLinks(false);
  setOpenExternalLinks(false);
  // Rebuilt on every scan; an undo history would only grow.
  document()->setUndoRedoEnabled(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  delay_.setSingleShot(true);
  delay_.setInterval(150);
  connect(&delay_, &QTimer::timeout, this, [this] { renderWanted(); });
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    bool ok = false;
    const int index = url.fragment().toInt(&ok);
    if (ok && index >= 0 && index < static_cast<int>(anchorIds_.size())) {
      workspace_.selectEntity(anchorIds_[static_cast<std::size_t>(index)]);
    }
  });
}

MarkedTextView::Shown MarkedTextView::wantedNow(const Workspace& workspace) {
  const ScanModel& scan = workspace.scan();
  Shown shown;
  shown.text = scan.sourceText();
  shown.chinese = workspace.window().language() == Language::Zh;
  std::vector<const Entity*> ordered;
  for (const Entity& entity : scan.entities()) {
    if (entity.enabled) ordered.push_back(&entity);
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const Entity* a, const Entity* b) {
    return a->start != b->start ? a->start < b->start : a->end > b->end;
  });
  const std::optional<std::u16string>& selectedId = scan.selectedEntityId();
  std::size_t drawnTo = 0;
  for (const Entity* entity : ordered) {
    if (entity->start < drawnTo || entity->end > shown.text.size()) continue;
    shown.spans.push_back({entity->start, entity->end, entity->id, entity->label, entity->category,
                           selectedId == entity->id});
    drawnTo = entity->end;
  }
  return shown;
}

void MarkedTextView::refresh() {
  Shown shown = wantedNow(workspace_);
  // While the user types a long text, the scan waits and only the plain text changes: it is
  // laid out again once typing pauses rather than on every key.
  const bool typing = wanted_ && shown.spans.empty() && wanted_->spans.empty() &&
                      shown.text.size() > kTypingDelayFrom;
  wanted_ = std::move(shown);
  if (typing) {
    delay_.start();
  } else {
    delay_.stop();
    renderWanted();
  }
}

void MarkedTextView::forget() {
  if (!shown_) return;
  delay_.stop();
  wanted_.reset();
  shown_.reset();
  anchorIds_.clear();
  document()->clear();
}

void MarkedTextView::renderWanted() {
  if (!wanted_ || shown_ == wanted_) return;
  const bool sameText = shown_ && shown_->text == wanted_->text &&
                        shown_->chinese == wanted_->chinese && !wanted_->text.empty();
  if (!sameText || !restyle(*shown_, *wanted_)) render(*wanted_);
  shown_ = wanted_;
}

void MarkedTextView::paint(QTextCursor& cursor, const Span& span) {
  const palette::CategoryColours colours = palette::categoryColours(span.category);
  QTextCharFormat mark;
  mark.setForeground(palette::color(palette::kInk));
  // Rich text has no borders: a selected span takes the stronger border colour and an ink
  // underline instead of the outline.
  mark.setBackground(
      palette::color(span.selected ? colours.highlightBorder : colours.highlightBackground));
  if (span.selected) {
    mark.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    mark.setUnderlineColor(palette::color(palette::kInk));
  }
  mark.setAnchor(true);
  mark.setAnchorHref(QStringLiteral("#%1").arg(anchorIds_.size()));
  mark.setToolTip(sharedText(span.label));
  anchorIds_.push_back(span.id);
  cursor.setPosition(positions_.at(span.start));
  cursor.setPosition(positions_.at(span.end), QTextCursor::KeepAnchor);
  cursor.setCharFormat(mark);
}

void MarkedTextView::unpaint(QTextCursor& cursor, const Span& span) {
  cursor.setPosition(positions_.at(span.start));
  cursor.setPosition(positions_.at(span.end), QTextCursor::KeepAnchor);
  cursor.setCharFormat(plainFormat());
}

void MarkedTextView::render(const Shown& shown) {
  // The reader stays at the same line of a text they are reading; a new text starts at the top.
  const int topShown =
      shown_ && shown_->text == shown.text ? cursorForPosition(QPoint(0, 0)).position() : 0;
  anchorIds_.clear();
  const std::u16string& text = shown.text;
  positions_ = DocumentPositions(text);
  QTextDocument* doc = document();
  QTextCursor cursor(doc);
  // Clearing and filling in one edit block is what lets the document lay itself out lazily,
  // a screenful at a time, instead of once per span.
  cursor.beginEditBlock();
  doc->clear();
  QTextBlockFormat lines;
  lines.setLineHeight(155, QTextBlockFormat::ProportionalHeight);
  cursor.setBlockFormat(lines);
  if (text.empty()) {
    QTextCharFormat empty;
    empty.setForeground(palette::color(palette::kSubtle));
    cursor.insertText(tr("No source text"), empty);
  } else {
    cursor.insertText(qs(text), plainFormat());
    for (const Span& span : shown.spans) paint(cursor, span);
  }
  cursor.endEditBlock();
  if (topShown > 0) {
    // Lays the document out down to that line, so the scroll range reaches it.
    const QTextBlock block = doc->findBlock(topShown);
    const QRectF line = doc->documentLayout()->blockBoundingRect(block);
    verticalScrollBar()->setValue(static_cast<int>(line.top()));
  }
}

bool MarkedTextView::restyle(const Shown& from, const Shown& to) {
  // Both lists are sorted and free of overlaps, so one merge finds what differs.
  std::vector<const Span*> gone;
  std::vector<const Span*> added;
  auto before = from.spans.begin();
  auto after = to.spans.begin();
  while (before != from.spans.end() || after != to.spans.end()) {
    if (after == to.spans.end() || (before != from.spans.end() && before->start < after->start)) {
      gone.push_back(&*before++);
    } else if (before == from.spans.end() || after->start < before->start) {
      added.push_back(&*after++);
    } else {
      if (*before != *after) {
        gone.push_back(&*before);
        added.push_back(&*after);
      }
      ++before;
      ++after;
    }
  }
  // Many changes at once lay out faster as a new document.
  if (gone.size() + added.size() > kMostRestyledSpans) return false;
  const int scrolled = verticalScrollBar()->value();
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  for (const Span* span : gone) unpaint(cursor, *span);
  for (const Span* span : added) paint(cursor, *span);
  cursor.endEditBlock();
  verticalScrollBar()->setValue(scrolled);
  return true;
}

}  // namespace qq
