/*
 * Finds buttons and texts of the open panel the way a user perceives them: hidden widgets are
 * skipped, and where two buttons share a name the first visible one wins.
 */
#include "views/side_panel_fixture.h"

namespace qq::test {

ActionButton* SidePanelTest::buttonNamed(const QString& name) const {
  for (ActionButton* button : panel_->findChildren<ActionButton*>()) {
    if (button->accessibleName() == name && isShown(button)) return button;
  }
  return nullptr;
}

QStringList SidePanelTest::shownLabels() const {
  QStringList texts;
  for (const QLabel* label : panel_->findChildren<QLabel*>()) {
    if (isShown(label) && !label->text().isEmpty()) texts << label->text();
  }
  return texts;
}

}  // namespace qq::test
