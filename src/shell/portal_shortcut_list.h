#pragma once

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace qq {

// One element of the portal's shortcut lists, D-Bus type (sa{sv}): the application's id for
// the shortcut and its properties ("description", "preferred_trigger", "trigger_description").
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};

using PortalShortcutList = QList<PortalShortcut>;

inline QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

// Makes the list known to Qt D-Bus; call before sending or reading one.
inline void register_portal_shortcut_types() {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<PortalShortcutList>();
}

}  // namespace qq

Q_DECLARE_METATYPE(qq::PortalShortcut)
