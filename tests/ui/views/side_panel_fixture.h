#pragma once

#include <memory>
#include <ostream>
#include <type_traits>
#include <utility>
#include <vector>

#include <QLabel>
#include <QStringList>
#include <QTest>

#include "ui/views/controls.h"
#include "ui/views/detections_panel.h"
#include "ui/views/file_chooser.h"
#include "ui/views/files_panel.h"
#include "ui/views/mapping_panel.h"
#include "ui/views/panel.h"
#include "ui/views/privacy_panel.h"
#include "ui/views/review_panel.h"
#include "ui/views/rules_panel.h"
#include "ui/views/side_pane.h"
#include "ui/views/theme.h"
#include "workspace_fixture.h"

// Readable failure output for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace qq::test {

// Answers every file dialog with the same prepared paths and remembers what was asked.
class FakeChooser final : public FileChooser {
 public:
  QStringList answer;
  std::vector<std::pair<Kind, bool>> asked;

  QStringList choose(QWidget*, Kind kind, bool several) override {
    asked.emplace_back(kind, several);
    return answer;
  }
};

// The tab whose panel is of this type.
template <class P>
constexpr Tab tabOf() {
  if constexpr (std::is_same_v<P, DetectionsPanel>) return Tab::Detections;
  if constexpr (std::is_same_v<P, ReviewPanel>) return Tab::Review;
  if constexpr (std::is_same_v<P, RulesPanel>) return Tab::Rules;
  if constexpr (std::is_same_v<P, FilesPanel>) return Tab::Files;
  if constexpr (std::is_same_v<P, MappingPanel>) return Tab::Mapping;
  return Tab::Privacy;
}

// One side panel over a test workspace, in the theme, made and connected as the side pane
// does it, so it redraws on the same changes.
class SidePanelTest : public WorkspaceTest {
 protected:
  // A new panel replaces the old one, as choosing its tab again would.
  template <class P>
  P& openPanel() {
    panel_.reset();
    panel_.reset(makePanel(tabOf<P>(), ViewEnv{ws(), chooser_}));
    P& shown = dynamic_cast<P&>(*panel_);
    shown.setStyleSheet(themeStyleSheet());
    shown.resize(360, 1400);
    shown.show();
    return shown;
  }

  template <class W = QWidget>
  W* find(const char* objectName) const {
    W* widget = panel_->findChild<W*>(QString::fromLatin1(objectName));
    EXPECT_NE(widget, nullptr) << objectName;
    return widget;
  }
  // The button whose accessible name reads `name`, or null.
  ActionButton* buttonNamed(const QString& name) const;
  // The texts of the labels the panel shows now, in widget order.
  QStringList shownLabels() const;
  bool shows(const QString& text) const { return shownLabels().contains(text); }
  bool isShown(const QWidget* widget) const { return widget->isVisibleTo(panel_.get()); }

  static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  static QStringList classesOf(const QWidget* widget) {
    return widget->property("cls").toStringList();
  }

  FakeChooser chooser_;
  std::unique_ptr<Panel> panel_;
};

}  // namespace qq::test
