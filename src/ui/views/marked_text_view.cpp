#include "ui/views/marked_text_view.h"

#include <algorithm>

#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/views/palette.h"
#include "ui/views/style_classes.h"
#include "ui/views/view_text.h"
#include "ui/workspace.h"

namespace qq {

MarkedTextView::MarkedTextView(Workspace& workspace, QWidget* parent)
    : QTextBrowser(parent), workspace_(workspace) {
  setObjectName(QStringLiteral("markedText"));
  setClasses(this, QStringLiteral("marked-text"));
  setOpenLinks(false);
  setOpenExternalLinks(false);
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

void MarkedTextView::refresh() {
  const ScanModel& scan = workspace_.scan();
  Shown shown;
  shown.text = scan.sourceText();
  for (const Entity& entity : scan.entities()) {
    if (entity.enabled) shown.entities.push_back(entity);
  }
  shown.selectedId = scan.selectedEntityId();
  shown.chinese = workspace_.window().language() == Language::Zh;
  // While the user types a long text, the scan waits and only the plain text changes: it is
  // laid out again once typing pauses rather than on every key.
  const bool typing = wanted_ && shown.entities.empty() && wanted_->entities.empty() &&
                      shown.text.size() > kTypingDelayFrom;
  wanted_ = std::move(shown);
  if (typing) {
    delay_.start();
  } else {
    delay_.stop();
    renderWanted();
  }
}

void MarkedTextView::renderWanted() {
  if (!wanted_ || shown_ == wanted_) return;
  // Redrawing for a new selection or toggle keeps the reader where they were.
  const int scrolled = verticalScrollBar()->value();
  render(*wanted_);
  verticalScrollBar()->setValue(scrolled);
  shown_ = wanted_;
}

void MarkedTextView::render(const Shown& shown) {
  anchorIds_.clear();
  QTextDocument* doc = document();
  doc->clear();
  QTextCursor cursor(doc);
  QTextBlockFormat lines;
  lines.setLineHeight(155, QTextBlockFormat::ProportionalHeight);
  cursor.setBlockFormat(lines);
  QTextCharFormat plain;
  plain.setForeground(palette::color(palette::kInk));
  if (shown.text.empty()) {
    QTextCharFormat empty;
    empty.setForeground(palette::color(palette::kSubtle));
    cursor.insertText(tr("No source text"), empty);
    return;
  }
  std::vector<const Entity*> ordered;
  for (const Entity& entity : shown.entities) ordered.push_back(&entity);
  std::stable_sort(ordered.begin(), ordered.end(), [](const Entity* a, const Entity* b) {
    return a->start != b->start ? a->start < b->start : a->end > b->end;
  });
  const std::u16string& text = shown.text;
  std::size_t cursorAt = 0;
  for (const Entity* entity : ordered) {
    if (entity->start < cursorAt || entity->end > text.size()) continue;
    if (entity->start > cursorAt) {
      cursor.insertText(qs(std::u16string_view(text).substr(cursorAt, entity->start - cursorAt)),
                        plain);
    }
    const bool selected = shown.selectedId == entity->id;
    const palette::CategoryColours colours = palette::categoryColours(entity->category);
    QTextCharFormat mark;
    mark.setForeground(palette::color(palette::kInk));
    // Rich text has no borders: a selected span takes the stronger border colour and an
    // ink underline instead of the outline.
    mark.setBackground(
        palette::color(selected ? colours.highlightBorder : colours.highlightBackground));
    if (selected) {
      mark.setUnderlineStyle(QTextCharFormat::SingleUnderline);
      mark.setUnderlineColor(palette::color(palette::kInk));
    }
    mark.setAnchor(true);
    mark.setAnchorHref(QStringLiteral("#%1").arg(anchorIds_.size()));
    mark.setToolTip(sharedText(entity->label));
    anchorIds_.push_back(entity->id);
    cursor.insertText(qs(std::u16string_view(text).substr(entity->start, entity->length())), mark);
    cursorAt = entity->end;
  }
  if (cursorAt < text.size()) {
    cursor.insertText(qs(std::u16string_view(text).substr(cursorAt)), plain);
  }
}

}  // namespace qq
