#pragma once

#include <QString>
#include <QWidget>

namespace qq {

// The theme selects widgets by the space-separated names in their "cls" property
// (`*[cls~="pill"]`); a change re-polishes the widget so the new look applies at once.
void setClasses(QWidget* widget, const QString& classes);
bool hasClass(const QWidget* widget, const QString& name);

}  // namespace qq
