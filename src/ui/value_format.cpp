/*
 * Shortens values and sizes for display. Values are first put on one line, and the length limits
 * are then applied to that flattened text, counted in UTF-16 units.
 */
#include "ui/value_format.h"

#include "engine/decimal_text.h"
#include "engine/whitespace.h"

namespace qq {

namespace {

constexpr std::u16string_view kBullets = u"\u2022\u2022\u2022\u2022";

// bytes / unit with one decimal; an exact half rounds up, as a JavaScript engine's toFixed does.
std::u16string oneDecimal(std::uint64_t bytes, std::uint64_t unit, std::u16string_view suffix) {
  // Adding half a unit before the integer division rounds without floating point: 1280 bytes in KB
  // give (25600 + 1024) / 2048 = 13 tenths, so 1.25 shows as "1.3".
  const std::uint64_t tenths = (bytes * 20 + unit) / (2 * unit);
  return decimalText(tenths / 10) + u"." + decimalText(tenths % 10) + std::u16string(suffix);
}

}  // namespace

std::u16string collapseWhitespace(std::u16string_view value) {
  std::u16string out;
  out.reserve(value.size());
  bool inRun = false;
  for (char16_t c : value) {
    if (isEcmaWhitespace(c)) {
      if (!inRun) out += u' ';
      inRun = true;
    } else {
      out += c;
      inRun = false;
    }
  }
  return out;
}

std::u16string maskValue(std::u16string_view value) {
  const std::u16string flat = collapseWhitespace(value);
  // Eight characters stay visible below, so a value of ten or fewer would be nearly or fully
  // exposed.
  if (flat.size() <= 10) return std::u16string(kBullets);
  return flat.substr(0, 4) + std::u16string(kBullets) + flat.substr(flat.size() - 4);
}

std::u16string valuePreview(const Entity& entity) {
  if (entity.category == Category::Secrets) return maskValue(entity.value);
  std::u16string flat = collapseWhitespace(entity.value);
  // 31 characters plus three dots make exactly the limit of 34.
  if (flat.size() > 34) flat = flat.substr(0, 31) + u"...";
  return flat;
}

std::u16string fileSizeText(std::uint64_t bytes) {
  if (bytes < 1024) return decimalText(bytes) + u" B";
  if (bytes < 1024 * 1024) return oneDecimal(bytes, 1024, u" KB");
  return oneDecimal(bytes, 1024 * 1024, u" MB");
}

}  // namespace qq
