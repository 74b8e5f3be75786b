#include "ui/views/originals_text_view.h"

#include <memory>
#include <utility>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextDocumentFragment>

namespace qq {

OriginalsTextView::OriginalsTextView(std::function<void(const QString&)> copy, QWidget* parent)
    : QPlainTextEdit(parent), copy_(std::move(copy)) {
  setReadOnly(true);
}

void OriginalsTextView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    copySelection();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void OriginalsTextView::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  // The standard menu names its entries; only Copy is taken over.
  for (QAction* action : menu->actions()) {
    if (action->objectName() != QLatin1String("edit-copy")) continue;
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this] { copySelection(); });
  }
  menu->exec(event->globalPos());
}

void OriginalsTextView::copySelection() {
  // The selection with line breaks as "\n", as QPlainTextEdit itself would copy it.
  const QString selected = textCursor().selection().toPlainText();
  if (!selected.isEmpty()) copy_(selected);
}

}  // namespace qq
