#pragma once

#include <functional>
#include <memory>

#include <QImage>
#include <QMenu>
#include <QString>
#include <QSystemTrayIcon>

#include "shell/menu_entries.h"

namespace qq {

// The status-area icon "quietquill-tray" and its menu. The menu is declared first so that
// it outlives the icon that refers to it.
struct Tray {
  std::unique_ptr<QMenu> menu;
  std::unique_ptr<QSystemTrayIcon> icon;
};

// Builds and shows the tray. Without a tray host on the desktop the icon simply waits;
// it appears when a host starts.
Tray setup_tray(const QImage& image, const std::function<void(MenuAction)>& on_action);

}  // namespace qq
