/*
 * Gives tests of one panel type a fixture that opens the panel on the first call to panel() or
 * find(), waits until its window is exposed, and then keeps returning that panel.
 */
#pragma once

#include <QTest>

#include "views/side_panel_fixture.h"

namespace qq::test {

// One panel of a fixed kind, opened on first use.
template <class PanelType>
class PanelTest : public SidePanelTest {
 protected:
  PanelType& panel() {
    if (!panel_) {
      openPanel<PanelType>();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(panel_.get()));
    }
    return static_cast<PanelType&>(*panel_);
  }

  template <class Widget = QWidget>
  Widget* find(const QString& name) {
    panel();
    return SidePanelTest::find<Widget>(name.toLatin1().constData());
  }

  static QString classes(const QWidget* widget) { return classesOf(widget).join(u' '); }
};

}  // namespace qq::test
