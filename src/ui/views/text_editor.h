#pragma once

#include <functional>
#include <string>

#include <QPlainTextEdit>

namespace qq {

// A plain-text editor bound to one text field of the workspace: it shows the field's value
// and reports the user's edits, never its own updates.
class TextEditor : public QPlainTextEdit {
 public:
  TextEditor(const QString& classes, std::function<void(std::u16string)> onEdit,
             QWidget* parent = nullptr);

  // Shows the value unless the editor already holds it; the cursor stays where it can.
  void show(const std::u16string& value);
  // The same as one step of the undo history, so Ctrl+Z brings the text before it back (and
  // reports it as an edit).
  void showUndoably(const std::u16string& value);
  // Empties the editor as one step of its undo history, so Ctrl+Z brings the text back (and
  // reports it as an edit); the emptying itself is not reported.
  void clearUndoably();
  // The editor's text as the workspace counts it (line breaks as "\n").
  std::u16string text() const;
  // True while show() replaces the text, so cursor moves then are not the user's.
  bool showingValue() const { return updating_; }

  // Files dropped on the editor go here instead of into the text.
  void acceptFileDrops(std::function<void(const QString&)> onDrop);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  std::function<void(std::u16string)> onEdit_;
  std::function<void(const QString&)> onDrop_;
  std::u16string shown_;
  bool updating_ = false;
};

// Sets an editor's placeholder and repaints it at once; by itself the editor would show the
// new placeholder only after its next repaint.
void showPlaceholder(QPlainTextEdit* editor, const QString& text);

}  // namespace qq
