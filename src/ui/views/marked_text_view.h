#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QTextBrowser>
#include <QTimer>

#include "engine/entity.h"

namespace qq {

class Workspace;

// The source with its enabled detections highlighted in their category colours; a click on
// a highlight selects that entity, hovering shows its label.
class MarkedTextView : public QTextBrowser {
  Q_OBJECT

 public:
  explicit MarkedTextView(Workspace& workspace, QWidget* parent = nullptr);
  void refresh();

 private:
  struct Shown {
    std::u16string text;
    std::vector<Entity> entities;
    std::optional<std::u16string> selectedId;
    bool chinese = false;
    bool operator==(const Shown&) const = default;
  };
  void renderWanted();
  void render(const Shown& shown);

  // Shorter texts are laid out at once even while typing.
  static constexpr std::size_t kTypingDelayFrom = 4000;

  Workspace& workspace_;
  std::optional<Shown> wanted_;
  std::optional<Shown> shown_;
  QTimer delay_;
  std::vector<std::u16string> anchorIds_;
};

}  // namespace qq
