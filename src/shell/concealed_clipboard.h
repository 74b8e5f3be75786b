#pragma once

#include <QMimeData>

namespace qq {

// Adds the marks that ask clipboard managers, the system's clipboard history and cloud
// clipboards to keep no copy of the item: KDE's password-manager hint everywhere (read by
// clipboard managers on X11 and Wayland), and on Windows the formats its clipboard history and
// monitors look for.
void add_concealed_marks(QMimeData& data);
// True when the item carries those marks.
bool is_concealed(const QMimeData& data);

#ifdef Q_OS_MACOS
// Adds the concealed type to the item now on the general pasteboard, which pasteboard managers
// skip; Qt names no pasteboard type of its own choosing, so this goes to AppKit.
void conceal_pasteboard_item();
#endif

}  // namespace qq
