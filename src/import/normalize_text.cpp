#include "import/normalize_text.h"

namespace qq {

namespace {

// White space and line terminators as trimming in ECMAScript strips them.
bool isTrimmable(char16_t c) {
  switch (c) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Appends one line, spaces and tabs collapsed and ends trimmed, and a separating LF before it
// when something precedes it. An empty line adds nothing.
void appendLine(std::u16string& out, std::u16string_view line) {
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && isTrimmable(line[begin])) ++begin;
  while (end > begin && isTrimmable(line[end - 1])) --end;
  if (begin == end) return;
  if (!out.empty()) out.push_back(u'\n');
  bool inBlank = false;
  for (std::size_t i = begin; i < end; ++i) {
    const char16_t c = line[i];
    if (c == u' ' || c == u'\t') {
      if (!inBlank) out.push_back(u' ');
      inBlank = true;
    } else {
      out.push_back(c);
      inBlank = false;
    }
  }
}

}  // namespace

std::u16string normalizeExtractedText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      appendLine(out, text.substr(lineStart, i - lineStart));
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      lineStart = i + 1;
    }
  }
  appendLine(out, text.substr(lineStart));
  return out;
}

}  // namespace qq
