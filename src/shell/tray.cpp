#include "shell/tray.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace qq {

Tray setup_tray(const QImage& image, const std::function<void(MenuAction)>& on_action) {
  Tray tray;
  tray.menu = std::make_unique<QMenu>();
  add_menu_entries(*tray.menu, on_action);
  tray.icon = std::make_unique<QSystemTrayIcon>();
  tray.icon->setObjectName(QStringLiteral("quietquill-tray"));
  tray.icon->setToolTip(QStringLiteral("QuietQuill"));
  if (!image.isNull()) tray.icon->setIcon(QIcon(QPixmap::fromImage(image)));
  tray.icon->setContextMenu(tray.menu.get());
#ifndef Q_OS_MACOS
  // macOS opens a status item's menu on any click by itself; elsewhere a left click only
  // reports activation.
  QMenu* menu = tray.menu.get();
  QObject::connect(tray.icon.get(), &QSystemTrayIcon::activated, menu,
                   [menu](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                   });
#endif
  tray.icon->show();
  return tray;
}

}  // namespace qq
