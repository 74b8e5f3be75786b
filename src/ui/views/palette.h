#pragma once

#include <QColor>

#include "engine/entity.h"

namespace qq::palette {

// The theme's colour tokens; eight hex digits carry alpha last (#rrggbbaa).
inline constexpr const char* kBg = "#eef3f1";
inline constexpr const char* kPanel = "#fbfcf8";
inline constexpr const char* kPanelStrong = "#f5f7f2";
inline constexpr const char* kInk = "#17211f";
inline constexpr const char* kMuted = "#66716d";
inline constexpr const char* kSubtle = "#8a9691";
inline constexpr const char* kLine = "#d6dfd9";
inline constexpr const char* kLineStrong = "#b8c6bf";
inline constexpr const char* kTeal = "#00796f";
inline constexpr const char* kTealDark = "#075b56";
inline constexpr const char* kGreen = "#2f7d4f";
inline constexpr const char* kRed = "#c44834";
inline constexpr const char* kAmber = "#b36b00";
inline constexpr const char* kBlue = "#4267b2";
inline constexpr const char* kViolet = "#6f5794";
inline constexpr const char* kSurface = "#fffefa";
// The keyboard-focus ring every focusable control draws.
inline constexpr const char* kFocusRing = "#00796fb3";

// A token as a QColor; "#rrggbbaa" keeps its alpha.
QColor color(const char* hex);

// Highlight and badge colours of a detection category.
struct CategoryColours {
  const char* highlightBackground;
  const char* highlightBorder;
  const char* badgeIcon;
  const char* badgeBackground;
};
CategoryColours categoryColours(Category category);

}  // namespace qq::palette
