#pragma once

#include <QFont>
#include <QString>

namespace qq {

// The whole look as one style sheet for the workspace view, built from the palette tokens.
QString themeStyleSheet();

// Interface text and monospace fonts with their fallbacks (CJK included) at a pixel size.
QFont interfaceFont(int pixelSize = 13);
QFont monospaceFont(int pixelSize);

}  // namespace qq
