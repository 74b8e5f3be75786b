/*
 * Draws icons from SVG resources in whatever colour is asked for. An icon is mapped to a file
 * name, its source is read once and kept, and each request colours its own copy before rendering
 * it onto a transparent pixmap. The kept sources are shared without a lock, so calls must not run
 * on several threads at once.
 */
#include "ui/views/icons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace qq {

namespace {

const char* fileName(Icon icon) {
  switch (icon) {
    case Icon::Check:
      return "check";
    case Icon::ClipboardCheck:
      return "clipboard-check";
    case Icon::ClipboardArrow:
      return "clipboard-arrow";
    case Icon::Clipboard:
      return "clipboard";
    case Icon::CreditCard:
      return "credit-card";
    case Icon::Download:
      return "download";
    case Icon::EyeOff:
      return "eye-off";
    case Icon::FileUp:
      return "file-up";
    case Icon::FileAlert:
      return "file-alert";
    case Icon::Files:
      return "files";
    case Icon::Key:
      return "key";
    case Icon::Languages:
      return "languages";
    case Icon::Layers:
      return "layers";
    case Icon::Lock:
      return "lock";
    case Icon::Mail:
      return "mail";
    case Icon::Message:
      return "message";
    case Icon::Network:
      return "network";
    case Icon::Pencil:
      return "pencil";
    case Icon::Play:
      return "play";
    case Icon::Plus:
      return "plus";
    case Icon::RotateCcw:
      return "rotate-ccw";
    case Icon::Scan:
      return "scan";
    case Icon::Search:
      return "search";
    case Icon::Settings:
      return "settings";
    case Icon::ShieldCheck:
      return "shield-check";
    case Icon::Sparkles:
      return "sparkles";
    case Icon::Trash:
      return "trash";
    case Icon::AlertTriangle:
      return "alert-triangle";
    case Icon::User:
      return "user";
    case Icon::Cross:
      // Leaves the switch for the shared return below, which also answers for values outside the
      // enum. Without a default case, compilers that check enum switches can report an icon that
      // has no name yet.
      break;
  }
  return "x";
}

// The drawings use currentColor, which Qt's renderer does not know: the colour is written in.
QByteArray svgIn(Icon icon, const QColor& colour) {
  static QHash<int, QByteArray> sources;
  auto found = sources.find(static_cast<int>(icon));
  if (found == sources.end()) {
    QFile file(QStringLiteral(":/quietquill/icons/%1.svg").arg(QLatin1String(fileName(icon))));
    // A file that cannot be opened is stored as empty data, so it is not tried again and its icon
    // stays blank.
    found = sources.insert(static_cast<int>(icon),
                           file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
  }
  // The replacements below change this copy; the stored source keeps its currentColor for the next
  // colour.
  QByteArray svg = *found;
  svg.replace("currentColor", colour.name(QColor::HexRgb).toLatin1());
  // HexRgb drops the alpha, so a translucent colour gets it back as opacity on the root element,
  // about 0.48 for the disabled look.
  if (colour.alpha() != 255) {
    svg.replace("<svg ", QStringLiteral("<svg opacity=\"%1\" ").arg(colour.alphaF()).toLatin1());
  }
  return svg;
}

}  // namespace

QPixmap iconPixmap(Icon icon, const QColor& colour, int size, qreal devicePixelRatio) {
  // Sized in device pixels: size 18 at ratio 2 gives 36 by 36.
  QPixmap pixmap(QSize(size, size) * devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(svgIn(icon, colour));
  QPainter painter(&pixmap);
  renderer.render(&painter);
  painter.end();
  // Set after painting, so the drawing fills all device pixels and is then shown at `size` logical
  // ones.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QIcon lineIcon(Icon icon, const QColor& colour, int size) {
  QIcon result;
  result.addPixmap(iconPixmap(icon, colour, size), QIcon::Normal);
  QColor faded = colour;
  faded.setAlphaF(0.48f);
  result.addPixmap(iconPixmap(icon, faded, size), QIcon::Disabled);
  return result;
}

}  // namespace qq
