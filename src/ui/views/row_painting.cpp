/*
 * Draws and measures the parts that painted rows are made of, keeping no state of its own. The
 * width functions use the same fonts and paddings as the drawing functions, so a caller can
 * reserve space first and draw into it later; change such a number in both places. Painter
 * settings are restored after each drawing call.
 */
#include "ui/views/row_painting.h"

#include <algorithm>

#include <QFontMetrics>
#include <QtMath>

#include "ui/views/palette.h"
#include "ui/views/theme.h"

namespace qq::rows {

namespace {

QFont weighted(QFont font, QFont::Weight weight) {
  font.setWeight(weight);
  return font;
}

}  // namespace

QFont titleFont() {
  return weighted(interfaceFont(13), QFont::ExtraBold);
}

QFont textFont() {
  return interfaceFont(13);
}

QFont detailFont() {
  return interfaceFont(12);
}

QFont valueFont() {
  return monospaceFont(11);
}

QFont badgeFont() {
  return weighted(interfaceFont(10), QFont::Black);
}

void drawCard(QPainter& painter, const QRect& rect, const QColor& border, int width) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so half its width would fall outside the rect. A 1 px border
  // moves in by 0.5, a 2 px border by 1.
  const qreal inset = width / 2.0;
  painter.setPen(QPen(border, width));
  painter.setBrush(palette::color(palette::kSurface));
  painter.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), 8, 8);
  painter.restore();
}

void drawLine(QPainter& painter, const QRect& rect, const QFont& font, const QColor& colour,
              const QString& text, Qt::Alignment align) {
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width());
  painter.drawText(rect, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
  painter.restore();
}

int riskBadgeWidth(const QString& text) {
  // Short texts share a minimum: a text width of 30 gives 50, one of 60 gives 72.
  return std::max(50, textWidth(badgeFont(), text) + 12);
}

int drawRiskBadge(QPainter& painter, const QRect& rect, const QString& risk, const QString& text) {
  // The muted colours serve "low" and any risk name not matched below.
  const char* ink = palette::kMuted;
  const char* fill = "#66716d1f";
  if (risk == u"high") {
    ink = palette::kRed;
    fill = "#c4483421";
  } else if (risk == u"medium") {
    ink = palette::kAmber;
    fill = "#b36b0024";
  }
  const int width = riskBadgeWidth(text);
  // For a rect with top 0 and height 40, center().y() is 19, so the badge covers 10 to 29, leaving
  // 10 px on both sides.
  const QRect badge(rect.left(), rect.center().y() - 9, width, 20);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::color(fill));
  painter.drawRoundedRect(QRectF(badge), 10, 10);
  painter.setFont(badgeFont());
  painter.setPen(palette::color(ink));
  painter.drawText(badge, Qt::AlignCenter, text);
  painter.restore();
  return width;
}

int buttonWidth(bool hasIcon, const QString& text) {
  if (text.isEmpty()) return kButtonHeight;
  // The 22 is 11 px of padding on each side. An icon with a 40 px text needs 22 + 21 + 40 = 83.
  return 22 + (hasIcon ? 15 + 6 : 0) + textWidth(detailFont(), text);
}

void drawButton(QPainter& painter, const QRect& rect, const QPixmap& icon, const QString& text) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette::color(palette::kLine), 1));
  painter.setBrush(palette::color(palette::kSurface));
  painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
  painter.restore();
  // Logical size, so a 30 px pixmap with a device pixel ratio of 2 is drawn 15 px wide.
  const QSize iconSize = icon.isNull() ? QSize() : icon.deviceIndependentSize().toSize();
  if (text.isEmpty()) {
    painter.drawPixmap(
        QRect(rect.center() - QPoint(iconSize.width(), iconSize.height()) / 2, iconSize), icon);
    return;
  }
  int left = rect.left() + 11;
  if (!icon.isNull()) {
    painter.drawPixmap(QRect(QPoint(left, rect.center().y() - iconSize.height() / 2), iconSize),
                       icon);
    left += iconSize.width() + 6;
  }
  // QRect::right() is the last pixel inside, hence the + 1. In an 83 px button at 0 the text gets
  // 82 - 11 - 32 + 1 = 40, just what buttonWidth counted.
  drawLine(painter, QRect(left, rect.top(), rect.right() - 11 - left + 1, rect.height()),
           detailFont(), palette::color(palette::kInk), text);
}

int textWidth(const QFont& font, const QString& text) {
  // Rounded up, so a text given exactly its width is never cut.
  return qCeil(QFontMetricsF(font).horizontalAdvance(text)) + 1;
}

int lineHeight(const QFont& font) {
  return QFontMetrics(font).height();
}

}  // namespace qq::rows
