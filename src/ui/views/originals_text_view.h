#pragma once

#include <functional>

#include <QPlainTextEdit>

namespace qq {

// A read-only view of text that holds original values. Copying from it, by the copy keys or the
// context menu, goes to `copy` instead of straight to the clipboard, so a selection is offered
// with the same concealed marks and timed clearing as the Copy button's text.
class OriginalsTextView : public QPlainTextEdit {
 public:
  OriginalsTextView(std::function<void(const QString&)> copy, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void copySelection();
  std::function<void(const QString&)> copy_;
};

}  // namespace qq
