#include "engine/thorough/phone_wechat_ids.h"

#include <array>

#include "engine/thorough/ascii.h"
#include "engine/thorough/thorough_catalogue.h"

namespace qq {

namespace {

constexpr auto isAsciiLetter = ascii::isLetter;
using ascii::isDigit;

bool isIdChar(char16_t c) {
  return isAsciiLetter(c) || isDigit(c) || c == u'_' || c == u'-';
}

char16_t lowerAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// Chinese cues need no separator after them; Latin ones ("vx", "wx", "wechat") must be whole
// words followed by a space, a colon or an equals sign, so "wxid_..." is an id, not a cue.
struct Cue {
  std::u16string_view word;
  bool latin;
};
constexpr std::array<Cue, 8> kCues = {{{u"微信", false},
                                       {u"威信", false},
                                       {u"v信", false},
                                       {u"vx", true},
                                       {u"wx", true},
                                       {u"wechat", true},
                                       {u"weixin", true},
                                       {u"weix", true}}};

// Between a cue and the id: spaces, colons, quotes, brackets, commas and a few characters of
// Chinese ("吧：", "号是 ", "收款，账号 "), never a line break or a sentence end.
constexpr std::size_t kMaxGap = 8;

bool gapChar(char16_t c) {
  if (c == u'\n' || c == u'\r' || c == u'。' || c == u'！' || c == u'？' || c == u'；')
    return false;
  if (c >= 0x4E00 && c <= 0x9FFF) return true;
  return std::u16string_view(u" \t:：=\"'“”‘’（(【[,，、-").find(c) != std::u16string_view::npos;
}

bool matchesCue(std::u16string_view text, std::size_t at, const Cue& cue) {
  if (at + cue.word.size() > text.size()) return false;
  for (std::size_t k = 0; k < cue.word.size(); ++k)
    if (lowerAscii(text[at + k]) != cue.word[k]) return false;
  if (!cue.latin) return true;
  if (at > 0 && (isIdChar(text[at - 1]) || text[at - 1] == u'.')) return false;
  const std::size_t after = at + cue.word.size();
  return after < text.size() &&
         std::u16string_view(u" :：=\"'").find(text[after]) != std::u16string_view::npos;
}

}  // namespace

std::vector<Entity> findLooseWechatIds(std::u16string_view text) {
  std::vector<Entity> hits;
  std::size_t i = 0;
  while (i < text.size()) {
    // Every cue starts with one of these.
    const char16_t head = lowerAscii(text[i]);
    if (head != u'微' && head != u'威' && head != u'v' && head != u'w') {
      ++i;
      continue;
    }
    const Cue* cue = nullptr;
    for (const Cue& c : kCues)
      if (matchesCue(text, i, c)) {
        cue = &c;
        break;
      }
    if (cue == nullptr) {
      ++i;
      continue;
    }
    std::size_t start = i + cue->word.size();
    bool separated = false;  // an explicit "：" or "=" before the id
    while (start < text.size() && start - i - cue->word.size() < kMaxGap && gapChar(text[start]) &&
           !isAsciiLetter(text[start])) {
      separated = separated || text[start] == u':' || text[start] == u'：' || text[start] == u'=';
      ++start;
    }
    i = start > i ? start : i + 1;
    if (start >= text.size() || !isAsciiLetter(text[start])) continue;
    if (start > 0 && isIdChar(text[start - 1])) continue;
    std::size_t end = start;
    bool marked = false;  // holds a digit, '_' or '-', unlike a plain word
    while (end < text.size() && isIdChar(text[end])) {
      marked = marked || !isAsciiLetter(text[end]);
      ++end;
    }
    i = end;
    const std::size_t length = end - start;
    if (length < 6 || length > 20) continue;
    // Part of an e-mail address, a domain or a file name.
    if (end < text.size() && (text[end] == u'@' || text[end] == u'.') && end + 1 < text.size() &&
        isIdChar(text[end + 1]))
      continue;
    if (!marked && !separated) continue;
    addThoroughHit(hits, text, u"loose-wechat-id", start, end);
  }
  return hits;
}

}  // namespace qq
