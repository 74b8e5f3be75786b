/*
 * Supplies the fixed application texts together with an icon painted from an SVG resource.
 */
#include "shell/app_context.h"

#include <QPainter>
#include <QSvgRenderer>

namespace qq {

namespace {

QImage render_icon() {
  QImage icon(32, 32, QImage::Format_RGBA8888);
  // A new QImage has uninitialised pixels; the fill keeps garbage out of whatever the drawing
  // leaves uncovered.
  icon.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/quietquill/quietquill.svg"));
  QPainter painter(&icon);
  renderer.render(&painter);
  return icon;
}

}  // namespace

AppContext make_app_context() {
  return {QStringLiteral("QuietQuill"), QStringLiteral("0.1.0"),
          QStringLiteral("Local AI prompt privacy cleaner"),
          QStringLiteral("app.quietquill.QuietQuill"), render_icon()};
}

}  // namespace qq
