#pragma once

#include <array>
#include <optional>
#include <string>

#include <QLabel>
#include <QPlainTextEdit>

#include "ui/views/controls.h"
#include "ui/views/elided_label.h"
#include "ui/workspace.h"

namespace qq {

// Tries the rule draft on a text of its own: the head shows the draft's validation message or
// the number of hits, the first five hits show as chips. The text lives as long as the view.
class RuleTesterView : public Box {
  Q_OBJECT

 public:
  static constexpr std::size_t kShownHits = 5;

  // The test runs again whenever the draft, the text or the language changes.
  explicit RuleTesterView(Workspace& workspace, QWidget* parent = nullptr);

 private:
  void refresh();

  Workspace& workspace_;
  QLabel* head_;
  ElidedLabel* status_;
  QLabel* error_;
  QPlainTextEdit* input_;
  std::array<QLabel*, kShownHits> chips_{};
};

}  // namespace qq
