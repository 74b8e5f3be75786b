/*
 * Keeps a plain-text editor in step with a value held elsewhere. User edits travel from
 * textChanged through text() to onEdit_, while show(), showUndoably() and clearUndoably() push
 * text in with updating_ set, so the same signal reports nothing. shown_ holds the last text from
 * either direction, so a value echoed back after an edit changes nothing. Once onDrop_ is set,
 * dropped local files go there instead of into the text.
 */
#include "ui/views/text_editor.h"

#include <algorithm>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include "ui/views/style_classes.h"
#include "ui/views/theme.h"

namespace qq {

namespace {

// Returns the first local file among the URLs, or an empty string, which callers read as "not a
// file drop".
QString firstLocalFile(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return {};
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

}  // namespace

TextEditor::TextEditor(const QString& classes, std::function<void(std::u16string)> onEdit,
                       QWidget* parent)
    : QPlainTextEdit(parent), onEdit_(std::move(onEdit)) {
  setClasses(this, QStringLiteral("text-editor ") + classes);
  setFont(monospaceFont(13));
  setTabChangesFocus(true);
  document()->setDocumentMargin(6);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (updating_ || !onEdit_) return;
    // Recorded before the callback runs, so a show() of the same value from inside it returns
    // early and leaves cursor and undo history alone.
    shown_ = text();
    onEdit_(shown_);
  });
}

std::u16string TextEditor::text() const {
  // toPlainText() would also turn no-break spaces into spaces and change the values.
  QString raw = document()->toRawText();
  raw.replace(QChar::ParagraphSeparator, u'\n');
  return raw.toStdU16String();
}

void TextEditor::show(const std::u16string& value) {
  if (value == shown_) return;
  shown_ = value;
  updating_ = true;
  // Read first, because setPlainText() moves the cursor to the start; it also drops the undo
  // history.
  const int position = textCursor().position();
  setPlainText(QString::fromStdU16String(value));
  QTextCursor cursor = textCursor();
  // A shorter value clamps the cursor: position 10 with a 4-character value becomes 4.
  cursor.setPosition(std::min(position, static_cast<int>(value.size())));
  setTextCursor(cursor);
  updating_ = false;
}

void TextEditor::showUndoably(const std::u16string& value) {
  if (value == shown_) return;
  shown_ = value;
  updating_ = true;
  QTextCursor cursor(document());
  // The edit block joins the removal and the insertion into one undo step.
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.insertText(QString::fromStdU16String(value));
  cursor.endEditBlock();
  cursor.setPosition(0);
  setTextCursor(cursor);
  updating_ = false;
}

void TextEditor::clearUndoably() {
  shown_.clear();
  updating_ = true;
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  updating_ = false;
}

void TextEditor::acceptFileDrops(std::function<void(const QString&)> onDrop) {
  onDrop_ = std::move(onDrop);
}

void TextEditor::dragEnterEvent(QDragEnterEvent* event) {
  if (onDrop_ && !firstLocalFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragEnterEvent(event);
}

void TextEditor::dragMoveEvent(QDragMoveEvent* event) {
  // Moves need the same answer as the enter event, or the base class would decide on the drag by
  // its own rules.
  if (onDrop_ && !firstLocalFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragMoveEvent(event);
}

void TextEditor::dropEvent(QDropEvent* event) {
  const QString path = onDrop_ ? firstLocalFile(event->mimeData()) : QString();
  if (!path.isEmpty()) {
    event->acceptProposedAction();
    onDrop_(path);
    return;
  }
  QPlainTextEdit::dropEvent(event);
}

void showPlaceholder(QPlainTextEdit* editor, const QString& text) {
  if (editor->placeholderText() == text) return;
  editor->setPlaceholderText(text);
  editor->viewport()->update();
}

}  // namespace qq
