#pragma once

#include <functional>
#include <memory>

#include <QProcessEnvironment>

#include "shell/global_shortcut.h"

namespace qq {

// How the quick-clean shortcut reaches QuietQuill on this desktop; decided before Qt picks
// its platform, since only the X11 grab needs Qt's xcb platform.
enum class ShortcutRoute {
  Native,    // the platform's own grab: X11, Carbon or RegisterHotKey
  Portal,    // a Wayland session whose desktop portal offers global shortcuts; Qt runs on Wayland
  XWayland,  // a Wayland session without that portal: the X11 grab through XWayland, which
             // sees the keys only while an X11 window has the focus
};

// The route for a session described by its environment. portal_offers_shortcuts is asked
// only on a Wayland session whose Qt platform is not forced to something else.
ShortcutRoute choose_shortcut_route(const QProcessEnvironment& environment,
                                    const std::function<bool()>& portal_offers_shortcuts);

// The route for this process: its environment and the desktop portal on the session bus.
ShortcutRoute choose_shortcut_route();

// The global shortcut that takes the route.
std::unique_ptr<GlobalShortcut> make_global_shortcut(ShortcutRoute route);

}  // namespace qq
