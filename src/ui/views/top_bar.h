#pragma once

#include <QBoxLayout>
#include <QLabel>

#include "ui/views/controls.h"
#include "ui/views/pill.h"
#include "ui/views/toggle_row.h"

namespace qq {

class Workspace;

// Brand, profile control and status pills, language control and Settings.
class TopBar : public QWidget {
 public:
  TopBar(Workspace& workspace, QWidget* parent = nullptr);
  // Narrow windows stack the three areas, all left-aligned.
  void setStacked(bool stacked);

 private:
  // Everything, in the current language.
  void showAll();
  void showProfile();
  void showSettings();
  void showMappings();
  void showScanMode();
  void showRisk();
  void showReadiness();

  Workspace& workspace_;
  QBoxLayout* layout_;
  QWidget* brand_;
  QWidget* centre_;
  QWidget* actions_;
  QLabel* subtitle_;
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
