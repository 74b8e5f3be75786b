/*
 * Turns the theme's hex tokens into QColor values and gives a detection category its highlight and
 * badge colours.
 */
#include "ui/views/palette.h"

#include <QString>

namespace qq::palette {

QColor color(const char* hex) {
  const QString text = QString::fromLatin1(hex);
  // QColor reads nine characters as #AARRGGBB, with alpha first, so the trailing alpha is split
  // off here: "#c4483424" becomes #c44834 with alpha 0x24, which is 36 of 255.
  if (text.size() == 9) {
    QColor c(text.left(7));
    c.setAlpha(text.mid(7).toInt(nullptr, 16));
    return c;
  }
  return QColor(text);
}

CategoryColours categoryColours(Category category) {
  switch (category) {
    case Category::Secrets:
      return {"#c4483424", "#c448344d", kRed, "#c4483421"};
    case Category::Contact:
      return {"#00796f21", "#00796f40", kTeal, "#00796f21"};
    case Category::Personal:
      return {"#6f579421", "#6f579440", kViolet, "#6f579421"};
    case Category::Network:
      return {"#4267b221", "#4267b240", kBlue, "#4267b221"};
    case Category::Finance:
      return {"#b36b0026", "#b36b0040", kAmber, "#b36b0021"};
    // Leaves the switch for the neutral ink colours below, which also serve a value that matches
    // no case.
    case Category::Custom:
      break;
  }
  return {"#17211f1a", "#17211f38", kInk, "#17211f1a"};
}

}  // namespace qq::palette
