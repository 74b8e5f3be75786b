/*
 * Turns English text from the core into the installed interface language. A text is first tried as
 * a leading number plus a known tail, so that Qt can choose the plural form for that number. If
 * that fails, the whole text is the lookup key, and Qt returns the key itself when it finds no
 * translation.
 */
#include "ui/shared_text.h"

#include <optional>

#include <QCoreApplication>

namespace qq {

namespace {

struct CountedText {
  std::u16string_view singular;
  std::u16string_view plural;
  const char* source;
};

const CountedText kCountedTexts[] = {
    {u" active mapping.", u" active mappings.",
     QT_TRANSLATE_N_NOOP("SharedText", "%n active mappings.")},
    {u" high-risk detection is disabled.", u" high-risk detections are disabled.",
     QT_TRANSLATE_N_NOOP("SharedText", "%n high-risk detections are disabled.")},
    {u" custom rule stopped early; later matches may be missing.",
     u" custom rules stopped early; later matches may be missing.",
     QT_TRANSLATE_N_NOOP("SharedText",
                         "%n custom rules stopped early; later matches may be missing.")},
};

// A count of up to nine ASCII digits followed by one of the counted texts' tails.
std::optional<QString> countedText(std::u16string_view english) {
  std::size_t digits = 0;
  while (digits < english.size() && english[digits] >= u'0' && english[digits] <= u'9') ++digits;
  // Nine digits stay at or below 999,999,999, which fits an int, so the loop below can't overflow;
  // a longer run is looked up as plain text.
  if (digits == 0 || digits > 9) return std::nullopt;
  int count = 0;
  for (std::size_t i = 0; i < digits; ++i) count = count * 10 + (english[i] - u'0');
  const std::u16string_view tail = english.substr(digits);
  for (const CountedText& counted : kCountedTexts) {
    // "1 high-risk detection is disabled." gives count 1 and the singular tail, yet the lookup key
    // is the plural source with %n.
    if (tail == counted.singular || tail == counted.plural)
      return QCoreApplication::translate(kSharedTextContext, counted.source, nullptr, count);
  }
  return std::nullopt;
}

}  // namespace

QString sharedText(std::u16string_view english) {
  if (auto counted = countedText(english)) return *std::move(counted);
  const QByteArray source =
      QString::fromUtf16(english.data(), static_cast<qsizetype>(english.size())).toUtf8();
  return QCoreApplication::translate(kSharedTextContext, source.constData());
}

}  // namespace qq
