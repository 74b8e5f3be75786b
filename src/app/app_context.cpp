/*
 * Gathers the product's names, version and icon into the one value that the shell is built from.
 */
#include "app/app_context.h"

#include <QPainter>
#include <QSvgRenderer>

#include "app_info.h"

namespace qq {

namespace {

QImage render_icon() {
  QImage icon(32, 32, QImage::Format_RGBA8888);
  // A new QImage holds uninitialised pixels, which would show wherever the drawing is transparent.
  icon.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/quietquill/quietquill.svg"));
  QPainter painter(&icon);
  renderer.render(&painter);
  return icon;
}

}  // namespace

AppContext make_app_context() {
  return {QString::fromUtf8(kProductName), QString::fromUtf8(kAppVersion),
          QStringLiteral("Local AI prompt privacy cleaner"), QString::fromUtf8(kAppIdentifier),
          render_icon()};
}

}  // namespace qq
