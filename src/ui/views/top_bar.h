#pragma once

#include <QGridLayout>
#include <QLabel>

#include "ui/views/controls.h"
#include "ui/views/elided_label.h"
#include "ui/views/pill.h"
#include "ui/views/toggle_row.h"

namespace qq {

class Workspace;

// Brand, profile control and status pills, language control and Settings.
class TopBar : public QWidget {
  Q_OBJECT

 public:
  TopBar(Workspace& workspace, QWidget* parent = nullptr);
  // Wide windows show one row; narrower ones two: brand, controls and actions above, the status
  // pills below.
  void setStacked(bool stacked);

 private:
  void keepSubtitleWhole();
  // Everything, in the current language.
  void showAll();
  void showProfile();
  void showSettings();
  void showMappings();
  void showScanMode();
  void showRisk();
  void showReadiness();

  Workspace& workspace_;
  bool stacked_ = false;
  QGridLayout* layout_;
  QWidget* brand_;
  QWidget* controls_;
  QWidget* pills_;
  QWidget* actions_;
  ElidedLabel* subtitle_;
  Box* profile_;
  ActionButton* general_;
  ActionButton* developer_;
  ToggleRow* thorough_;
  Pill* localPill_;
  Pill* mappingPill_;
  Pill* scanPill_;
  Pill* riskPill_;
  Pill* reviewPill_;
  Box* language_;
  ActionButton* english_;
  ActionButton* chinese_;
  ActionButton* settings_;
};

}  // namespace qq
