/*
 * Builds the application's fonts and its style sheet. themeStyleSheet() loads a template from the
 * resources and fills it in three passes: named colour tokens, literal hex colours, then font
 * lists. The family lists are shared by the font functions and the sheet, so widgets that are
 * styled and widgets that are given a QFont follow the same order of preference. Each call builds
 * the sheet anew, while the lists are built once.
 */
#include "ui/views/theme.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "ui/views/palette.h"

namespace qq {

namespace {

// Writes a palette colour in a form style sheets accept. QColor::name() leaves out the alpha, so a
// translucent colour needs rgba(); an alpha of 20 out of 255 is written as 0.078.
QString css(const char* hex) {
  const QColor c = palette::color(hex);
  if (c.alpha() == 255) return c.name();
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(QString::number(c.alphaF(), 'f', 3));
}

// Quotes each family so that a name with spaces stays one name, as in "Segoe UI", "PingFang SC".
QString familyList(const QStringList& families) {
  QStringList quoted;
  for (const QString& family : families) quoted << u'"' + family + u'"';
  return quoted.join(QStringLiteral(", "));
}

// Order matters: Qt tries the families from first to last, so an earlier entry wins where several
// are installed.
const QStringList& interfaceFamilies() {
  // Noto Sans CJK carries Chinese and a compact Latin face; DejaVu is the last resort.
  static const QStringList families = {
      QStringLiteral("Avenir Next"),     QStringLiteral("IBM Plex Sans"),
      QStringLiteral("Segoe UI"),        QStringLiteral("PingFang SC"),
      QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
      QStringLiteral("DejaVu Sans"),     QStringLiteral("sans-serif")};
  return families;
}

const QStringList& monospaceFamilies() {
  static const QStringList families = {QStringLiteral("JetBrains Mono"),
                                       QStringLiteral("SFMono-Regular"),
                                       QStringLiteral("Cascadia Code"),
                                       QStringLiteral("Menlo"),
                                       QStringLiteral("Consolas"),
                                       QStringLiteral("DejaVu Sans Mono"),
                                       QStringLiteral("Noto Sans Mono CJK SC"),
                                       QStringLiteral("monospace")};
  return families;
}

}  // namespace

QFont interfaceFont(int pixelSize) {
  QFont font;
  font.setFamilies(interfaceFamilies());
  font.setPixelSize(pixelSize);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont monospaceFont(int pixelSize) {
  QFont font;
  font.setFamilies(monospaceFamilies());
  // Guides Qt's choice of a substitute when it finds none of the listed families.
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(pixelSize);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QString themeStyleSheet() {
  QFile file(QStringLiteral(":/quietquill/theme.qss"));
  // If the resource can't be opened, the sheet is empty, the passes below find nothing to replace
  // and the result is empty too.
  QString sheet = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  // Tokens in the sheet read {name} or {#rrggbbaa}; both become Qt colours.
  const QList<QPair<const char*, const char*>> tokens = {{"bg", palette::kBg},
                                                         {"panel", palette::kPanel},
                                                         {"panel-strong", palette::kPanelStrong},
                                                         {"ink", palette::kInk},
                                                         {"muted", palette::kMuted},
                                                         {"subtle", palette::kSubtle},
                                                         {"line", palette::kLine},
                                                         {"line-strong", palette::kLineStrong},
                                                         {"teal", palette::kTeal},
                                                         {"teal-dark", palette::kTealDark},
                                                         {"green", palette::kGreen},
                                                         {"red", palette::kRed},
                                                         {"amber", palette::kAmber},
                                                         {"blue", palette::kBlue},
                                                         {"violet", palette::kViolet},
                                                         {"surface", palette::kSurface},
                                                         {"focus-ring", palette::kFocusRing}};
  // The braces are part of the searched text, so {line} can't match inside {line-strong} and the
  // order of the tokens doesn't matter.
  for (const auto& [name, value] : tokens) {
    sheet.replace(u'{' + QLatin1String(name) + u'}', css(value));
  }
  // Needs a hex colour right between the braces, so ordinary rule blocks don't match. The capture
  // leaves the braces out, ready for css().
  static const QRegularExpression literal(QStringLiteral("\\{(#[0-9a-fA-F]{6,8})\\}"));
  // The result grows in a separate string because the match offsets refer to the unchanged sheet.
  // For "a{#112233}b" the match spans 1 to 10, so "a", the opaque colour "#112233" and "b" are
  // appended in turn.
  QString out;
  qsizetype last = 0;
  for (auto it = literal.globalMatch(sheet); it.hasNext();) {
    const auto match = it.next();
    out += sheet.mid(last, match.capturedStart() - last);
    out += css(match.captured(1).toLatin1().constData());
    last = match.capturedEnd();
  }
  // Adds the text after the last match, or the whole sheet when there was none.
  out += sheet.mid(last);
  out.replace(QStringLiteral("{interface-fonts}"), familyList(interfaceFamilies()));
  out.replace(QStringLiteral("{monospace-fonts}"), familyList(monospaceFamilies()));
  return out;
}

}  // namespace qq
