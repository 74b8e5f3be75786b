/*
 * Keeps a widget's style classes as a list in its dynamic property "cls", which style sheet
 * selectors can match.
 */
#include "ui/views/style_classes.h"

#include <QStringList>
#include <QStyle>
#include <QVariant>

namespace qq {

void setClasses(QWidget* widget, const QString& classes) {
  const QStringList list = classes.split(u' ', Qt::SkipEmptyParts);
  if (widget->property("cls").toStringList() == list) return;
  widget->setProperty("cls", list);
  // Rules such as `[cls~="danger"] QLabel` also restyle the children.
  widget->style()->unpolish(widget);
  // Qt does not evaluate property selectors again when a property changes, so the style is removed
  // and applied anew.
  widget->style()->polish(widget);
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    child->style()->unpolish(child);
    child->style()->polish(child);
  }
  widget->update();
}

bool hasClass(const QWidget* widget, const QString& name) {
  return widget->property("cls").toStringList().contains(name);
}

}  // namespace qq
