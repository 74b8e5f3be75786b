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

  explicit RuleTesterView(Workspace& workspace, QWidget* parent = nullptr);
  // Runs the test again when the draft, the text or the language changed since the last run.
  void refresh();

 private:
  struct Inputs {
    CustomRule draft;
    std::u16string sample;
    Language language = Language::En;
    bool operator==(const Inputs&) const = default;
  };

  Workspace& workspace_;
  QLabel* head_;
  ElidedLabel* status_;
  QPlainTextEdit* input_;
  std::array<QLabel*, kShownHits> chips_{};
  std::optional<Inputs> tested_;
};

}  // namespace qq
