/*
 * Turns text such as "CmdOrCtrl+Shift+KeyM" into an Accelerator. The text is split at the plus
 * signs; the parts before the last must be known modifiers, and the last must name a letter key.
 * The first part that breaks a rule ends the parse with an error quoting the whole text.
 */
#include "shell/accelerator.h"

#include <QStringList>

namespace qq {

namespace {

ShellError failure(const QString& text, const QString& why) {
  return {QStringLiteral("invalid accelerator \"%1\": %2").arg(text, why)};
}

bool is_letter_key(const QString& part) {
  return part.size() == 4 && part.startsWith(QStringLiteral("Key")) && part[3] >= u'A' &&
         part[3] <= u'Z';
}

}  // namespace

std::variant<Accelerator, ShellError> parse_accelerator(const QString& text) {
  // Even empty text splits into one empty part, so parts.back() below has an element to return;
  // that part then fails as an unsupported key.
  const QStringList parts = text.split(u'+');
  Accelerator accelerator;
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    const QString& part = parts[i];
    bool* flag = nullptr;
    if (part == QStringLiteral("CmdOrCtrl") || part == QStringLiteral("CommandOrControl")) {
      flag = &accelerator.command_or_control;
    } else if (part == QStringLiteral("Ctrl") || part == QStringLiteral("Control")) {
      flag = &accelerator.control;
    } else if (part == QStringLiteral("Shift")) {
      flag = &accelerator.shift;
    } else if (part == QStringLiteral("Alt") || part == QStringLiteral("Option")) {
      flag = &accelerator.alt;
    }
    if (flag == nullptr) return failure(text, QStringLiteral("unknown modifier \"%1\"").arg(part));
    // Aliases share a flag, so "Ctrl+Control+KeyA" fails here, while "CmdOrCtrl+Ctrl+KeyA" sets
    // two different flags and passes.
    if (*flag) return failure(text, QStringLiteral("modifier \"%1\" given twice").arg(part));
    *flag = true;
  }
  const QString& key = parts.back();
  if (!is_letter_key(key)) return failure(text, QStringLiteral("unsupported key \"%1\"").arg(key));
  accelerator.letter = static_cast<char>(key[3].unicode());
  return accelerator;
}

}  // namespace qq
