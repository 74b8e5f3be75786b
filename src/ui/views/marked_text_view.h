#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QTextBrowser>
#include <QTimer>

#include "engine/entity.h"
#include "ui/views/document_positions.h"

class QTextCursor;

namespace qq {

class Workspace;

// The source with its enabled detections highlighted in their category colours; a click on
// a highlight selects that entity, hovering shows its label.
class MarkedTextView : public QTextBrowser {
  Q_OBJECT

 public:
  explicit MarkedTextView(Workspace& workspace, QWidget* parent = nullptr);
  void refresh();
  // Drops the shown text while it is out of date and hidden, so no layout work goes on for it.
  void forget();

 private:
  // One highlighted span as drawn: what decides its look and its link.
  struct Span {
    std::size_t start = 0;
    std::size_t end = 0;
    std::u16string id;
    std::u16string label;
    Category category = Category::Custom;
    bool selected = false;
    bool operator==(const Span&) const = default;
  };
  struct Shown {
    std::u16string text;
    std::vector<Span> spans;  // in text order, never overlapping
    bool chinese = false;
    bool operator==(const Shown&) const = default;
  };
  static Shown wantedNow(const Workspace& workspace);
  void renderWanted();
  // Builds the whole document in one edit, so it is laid out once and lazily.
  void render(const Shown& shown);
  // Same text and few changes (a selection, a switch): only the spans that differ are styled
  // again and the view does not move. False when a new document is the quicker way.
  bool restyle(const Shown& from, const Shown& to);
  void paint(QTextCursor& cursor, const Span& span);
  void unpaint(QTextCursor& cursor, const Span& span);

  // Shorter texts are laid out at once even while typing.
  static constexpr std::size_t kTypingDelayFrom = 4000;
  static constexpr std::size_t kMostRestyledSpans = 64;

  Workspace& workspace_;
  std::optional<Shown> wanted_;
  std::optional<Shown> shown_;
  QTimer delay_;
  std::vector<std::u16string> anchorIds_;
  DocumentPositions positions_;
};

}  // namespace qq
