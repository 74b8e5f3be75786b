#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QString>

namespace qq::rows {

// The space under each painted row, as the widget lists had between their rows.
inline constexpr int kGap = 6;

// The fonts of the theme's row texts: titles, details, values and badges.
QFont titleFont();
QFont textFont();
QFont detailFont();
QFont valueFont();
QFont badgeFont();

// The rounded row card: surface background and a `width` px border.
void drawCard(QPainter& painter, const QRect& rect, const QColor& border, int width = 1);
// One line of text cut with an ellipsis to the rect's width, vertically centred.
void drawLine(QPainter& painter, const QRect& rect, const QFont& font, const QColor& colour,
              const QString& text, Qt::Alignment align = Qt::AlignLeft);
// A risk badge ("HIGH") in the colours of `risk` ("high", "medium", "low"), centred on the
// rect's vertical middle from its left edge; returns the width it took.
int drawRiskBadge(QPainter& painter, const QRect& rect, const QString& risk, const QString& text);
int riskBadgeWidth(const QString& text);
// A plain button in a row: 32 px high, the theme's border and surface, an optional 15 px icon
// before an optional 12 px text. buttonWidth gives its width for the same icon and text.
int buttonWidth(bool hasIcon, const QString& text);
void drawButton(QPainter& painter, const QRect& rect, const QPixmap& icon, const QString& text);
inline constexpr int kButtonHeight = 32;

// The width a line of text takes in a font.
int textWidth(const QFont& font, const QString& text);
int lineHeight(const QFont& font);

}  // namespace qq::rows
