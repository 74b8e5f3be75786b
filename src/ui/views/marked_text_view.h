#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QTextBrowser>

#include "engine/entity.h"

namespace qq {

class Workspace;

// The source with its enabled detections highlighted in their category colours; a click on
// a highlight selects that entity, hovering shows its label.
class MarkedTextView : public QTextBrowser {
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
  void render(const Shown& shown);

  Workspace& workspace_;
  std::optional<Shown> shown_;
  std::vector<std::u16string> anchorIds_;
};

}  // namespace qq
