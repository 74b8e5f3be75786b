#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "shell/global_shortcut.h"

namespace qq {

// The accelerator as the desktop portal writes triggers: modifiers CTRL, ALT, SHIFT, LOGO and
// an xkbcommon key name joined by "+", e.g. "CTRL+SHIFT+m"; nothing for an accelerator that
// cannot be parsed.
std::optional<QString> portal_trigger(const QString& accelerator);

// True when the session bus has a desktop portal whose GlobalShortcuts interface answers.
bool global_shortcuts_portal_available();

// The global shortcut through org.freedesktop.portal.GlobalShortcuts on the session bus. The
// portal answers later (the desktop may ask the user first), so register_shortcut only refuses
// an accelerator it cannot express; an absent portal, a failed call or a declining user are
// reported through unavailable().
std::unique_ptr<GlobalShortcut> make_portal_global_shortcut();

}  // namespace qq
