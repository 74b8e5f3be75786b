/*
 * Decides from the build platform and the session's environment how the global shortcut is
 * obtained, then creates the object for that route. The overload without arguments supplies the
 * process environment and the real portal probe to the one that holds the rules.
 */
#include "shell/shortcut_route.h"

#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
#include "shell/portal_global_shortcut.h"
#endif

namespace qq {

namespace {

bool is_wayland_session(const QProcessEnvironment& environment) {
  return !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
         environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QStringLiteral("wayland");
}

// Qt's own platform choice on a Wayland session, unless the user named another platform.
bool qt_may_run_on_wayland(const QProcessEnvironment& environment) {
  const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
  // The prefix test accepts "wayland-egl" and "wayland;xcb" as well as "wayland"; "xcb" fails it
  // and leads to the XWayland route.
  return platform.isEmpty() || platform.startsWith(QStringLiteral("wayland"));
}

}  // namespace

ShortcutRoute choose_shortcut_route(const QProcessEnvironment& environment,
                                    const std::function<bool()>& portal_offers_shortcuts) {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
  Q_UNUSED(environment);
  Q_UNUSED(portal_offers_shortcuts);
  return ShortcutRoute::Native;
#else
  if (!is_wayland_session(environment)) return ShortcutRoute::Native;
  // The probe comes last because it can block on the session bus for up to its timeout.
  if (qt_may_run_on_wayland(environment) && portal_offers_shortcuts()) {
    return ShortcutRoute::Portal;
  }
  return ShortcutRoute::XWayland;
#endif
}

ShortcutRoute choose_shortcut_route() {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
  return choose_shortcut_route(QProcessEnvironment::systemEnvironment(), [] { return false; });
#else
  return choose_shortcut_route(QProcessEnvironment::systemEnvironment(),
                               global_shortcuts_portal_available);
#endif
}

std::unique_ptr<GlobalShortcut> make_global_shortcut(ShortcutRoute route) {
#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
  if (route == ShortcutRoute::Portal) return make_portal_global_shortcut();
#else
  Q_UNUSED(route);
#endif
  // Native and XWayland share this grab; the call without arguments selects another overload, so
  // it does not recurse.
  return make_global_shortcut();
}

}  // namespace qq
