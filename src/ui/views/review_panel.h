/*
 * Declares a panel that keeps pointers to its labels, boxes and buttons so that refresh() can
 * update them in place, along with the status last drawn for the hero and for each check row.
 */
#pragma once

#include <array>
#include <optional>

#include <QLabel>

#include "review/readiness.h"
#include "ui/views/controls.h"
#include "ui/views/panel.h"

namespace qq {

// The readiness review: status hero, two counts, the six checks and the actions that fix them.
class ReviewPanel : public Panel {
  Q_OBJECT

 public:
  explicit ReviewPanel(ViewEnv env, QWidget* parent = nullptr);
  void refresh() override;

 private:
  struct CheckRow {
    Box* box = nullptr;
    QLabel* icon = nullptr;
    QLabel* label = nullptr;
    QLabel* detail = nullptr;
    std::optional<CheckStatus> shownStatus;
  };

  Box* hero_;
  QLabel* heroIcon_;
  QLabel* heroTitle_;
  QLabel* heroDetail_;
  // Empty until the first refresh, so even an Idle result counts as a change.
  std::optional<ReadinessStatus> shownStatus_;
  QLabel* enabledCount_;
  QLabel* enabledLabel_;
  QLabel* disabledHighRiskCount_;
  QLabel* disabledHighRiskLabel_;
  std::array<CheckRow, 6> checks_{};
  ActionButton* scan_;
  ActionButton* cleanAndCopy_;
  ActionButton* copy_;
  ActionButton* openDetections_;
  ActionButton* openMapping_;
};

}  // namespace qq
