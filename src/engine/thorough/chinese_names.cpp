#include "engine/thorough/chinese_names.h"

#include <utility>

#include "engine/thorough/chinese_text.h"
#include "engine/thorough/thorough_catalogue.h"

namespace qq {

namespace {

using zh::isHan;
using zh::wordAt;
using zh::wordBefore;

// Function words and counters that never stand in a given name; they end one instead.
constexpr std::u16string_view kStopChars =
    u"的了是在和与也都就还又把被说给让从到对向为以而但却吗呢吧啊哦呀么这那我你他她它们个些年月日"
    u"号点分秒时人等及或很太最更不没有无上下里外内前后去来过着得地之其此每各某该本所已将会能要想请"
    u"谢您們這個與說給讓從對為嗎來過著會能該將請謝";

bool isStopChar(char16_t c) {
  return kStopChars.find(c) != std::u16string_view::npos;
}

struct Lexicons {
  const zh::Words surnames{"zh-surnames"};
  const zh::Words given{"zh-given-chars"};
  const zh::Words common{"zh-common-words"};
  const zh::Words cues{"zh-name-cues"};
  const zh::Words titles{"zh-name-titles"};
  const zh::Words followers{"zh-name-followers"};
  const zh::Words places{"zh-places"};
};

// How strongly the text before `at` marks the start of a name: 2 after a cue word (我叫,
// 联系人, 致), 1 at a line start, after punctuation or after a common word (昨天), 0 inside
// running text.
int leftEvidence(std::u16string_view text, std::size_t at, const Lexicons& lex) {
  // 提交人：曹操, 作者：...: a label for a person before a colon.
  // 车主：, 医师：, 出租方：, 家属： name people by their role; 签字：, 户名： are cues.
  constexpr std::u16string_view kRoleEnds = u"人者员員主师師生官方长長属屬亲親父母妻夫儿兒手";
  std::size_t colon = at;
  while (colon > 0 && (text[colon - 1] == u' ' || text[colon - 1] == u'\u3000')) --colon;
  if (colon >= 2 && (text[colon - 1] == u'：' || text[colon - 1] == u':') &&
      (kRoleEnds.find(text[colon - 2]) != std::u16string_view::npos ||
       wordBefore(text, colon - 1, lex.cues) > 0))
    return 2;
  if (at == 0 || !isHan(text[at - 1])) {
    // "@张伟" and a cue before a space ("致 张伟") read like the cue itself.
    if (at >= 2 && text[at - 1] == u' ' && wordBefore(text, at - 1, lex.cues) > 0) return 2;
    return (at > 0 && (text[at - 1] == u'@' || text[at - 1] == u'\uFF20')) ? 2 : 1;
  }
  if (wordBefore(text, at, lex.cues) > 0 || wordBefore(text, at, lex.titles) > 1) return 2;
  // 法务部的李娜, 昨天张伟: after a possessive or a common word the name starts cleanly.
  if (text[at - 1] == u'的' || wordBefore(text, at, lex.common) >= 2) return 1;
  return 0;
}

// How strongly the text from `at` marks the end of a name: 3 before a title (先生, 经理),
// 2 before a verb or possessive that follows names (说, 的电话), 1 at punctuation, a line
// end, a list comma or 的, 0 inside running text.
int rightEvidence(std::u16string_view text, std::size_t at, const Lexicons& lex) {
  if (at >= text.size() || !isHan(text[at])) return 1;
  const std::size_t title = wordAt(text, at, lex.titles);
  // A one-character title (总) must stand alone: 总结 and 总部 are words.
  if (title > 1 || (title == 1 && (at + 1 >= text.size() || !isHan(text[at + 1])))) return 3;
  if (wordAt(text, at, lex.followers) > 0) return 2;
  if (text[at] == u'的') return 1;
  return 0;
}

struct Candidate {
  bool ok = false;
  int right = 0;
  bool fullGiven = false;
};

// The name of `surname` characters at `at` plus `given` characters, judged on its own.
Candidate judge(std::u16string_view text, std::size_t at, std::size_t surname, std::size_t given,
                int left, const Lexicons& lex) {
  Candidate c;
  const std::size_t end = at + surname + given;
  if (end > text.size()) return c;
  std::size_t known = 0;
  for (std::size_t k = at + surname; k < end; ++k) {
    if (!isHan(text[k]) || isStopChar(text[k])) return c;
    if (lex.given.contains(text.substr(k, 1))) ++known;
  }
  // Nor may the given name start one (清华大学: 华 is a surname, 大学 a word), unless a cue
  // stands before it (经理王国庆).
  if (given == 2 && left < 2 && lex.common.contains(text.substr(at + surname, 2))) return c;
  // The last given character must not start a word with what follows (张伟|明天).
  if (end < text.size() && isHan(text[end]) && lex.common.contains(text.substr(end - 1, 2)))
    return c;
  c.right = rightEvidence(text, end, lex);
  c.fullGiven = known == given;
  // A word that merely starts with a surname (方案, 周末, 王国) stays a word unless a title
  // follows and the start is clear (王国强先生).
  const bool isWord = wordAt(text, at, lex.common) > 0;
  if (isWord && !(c.right == 3 && left >= 1 && c.fullGiven)) return c;
  const int sum = left + c.right;
  c.ok = (sum >= 3 && known >= 1) || (sum == 2 && c.fullGiven);
  return c;
}

// Surname and given name at `at`, or 0 when no name starts there.
std::size_t nameAt(std::u16string_view text, std::size_t at, const Lexicons& lex) {
  std::size_t surname = 0;
  if (at + 1 < text.size() && lex.surnames.contains(text.substr(at, 2)))
    surname = 2;
  else if (lex.surnames.contains(text.substr(at, 1)))
    surname = 1;
  if (surname == 0) return 0;
  // 3 楼, 5张, 2 路: after a number these surnames are counters.
  std::size_t before = at;
  if (before > 0 && text[before - 1] == u' ') --before;
  if (surname == 1 && before > 0 && zh::isDigit(text[before - 1]) &&
      std::u16string_view(u"楼樓张張路单單车車包房").find(text[at]) != std::u16string_view::npos)
    return 0;
  // A surname straight before a title is a form of address (李经理), not a full name.
  if (wordAt(text, at + surname, lex.titles) > 0) return 0;
  const int left = leftEvidence(text, at, lex);
  const Candidate one = judge(text, at, surname, 1, left, lex);
  const Candidate two = judge(text, at, surname, 2, left, lex);
  // Most names have two given characters; the shorter reading wins when it ends more clearly
  // (张伟说) or its longer reading is not made of name characters.
  if (two.ok && (!one.ok || (two.right >= one.right && two.fullGiven))) return surname + 2;
  if (one.ok) return surname + 1;
  return 0;
}

bool isLineStart(std::u16string_view text, std::size_t at) {
  while (at > 0 && (text[at - 1] == u' ' || text[at - 1] == u'\u3000')) --at;
  return at == 0 || text[at - 1] == u'\n';
}

// A given name or nickname without surname that heads a chat line or a letter (嘉怡：, 阿杰：,
// 小雨：, 萌萌：): its length, or 0. Field labels (地址：, 英文：) are common words or hold
// characters that names do not use.
std::size_t speakerAt(std::u16string_view text, std::size_t at, const Lexicons& lex) {
  constexpr std::size_t kLength = 2;
  if (at + kLength >= text.size() || !isLineStart(text, at)) return 0;
  if (text[at + kLength] != u'：' && text[at + kLength] != u':') return 0;
  const std::u16string_view token = text.substr(at, kLength);
  if (!isHan(token[0]) || !isHan(token[1]) || isStopChar(token[0]) || isStopChar(token[1]))
    return 0;
  if (lex.common.contains(token) || lex.titles.contains(token) || lex.cues.contains(token) ||
      lex.places.contains(token))
    return 0;
  const bool secondGiven = lex.given.contains(token.substr(1, 1));
  const bool firstGiven = lex.given.contains(token.substr(0, 1));
  const bool prefix = token[0] == u'阿' || token[0] == u'小';
  return secondGiven && (firstGiven || prefix || token[0] == token[1]) ? kLength : 0;
}

// Transliterated names whose parts a middle dot joins (阿卜杜拉·买买提): [start, end) or
// start == end when the dot at `dot` joins no name.
std::pair<std::size_t, std::size_t> dottedNameAt(std::u16string_view text, std::size_t dot,
                                                 const Lexicons& lex) {
  constexpr std::size_t kMaxPart = 8;
  // Transliterations use characters that end native names (居里, 阿里); only plain function
  // words end a part here.
  constexpr std::u16string_view kPartStops = u"的了是在和与也都就把被说给让从到对向我你他她们这那";
  auto isPartChar = [&](std::size_t k) {
    return isHan(text[k]) && kPartStops.find(text[k]) == std::u16string_view::npos;
  };
  std::size_t start = dot;
  while (start > 0 && dot - start < kMaxPart && isPartChar(start - 1) &&
         wordBefore(text, start, lex.cues) == 0)
    --start;
  if (start == dot ||
      (start > 0 && isPartChar(start - 1) && wordBefore(text, start, lex.cues) == 0))
    return {dot, dot};
  if (lex.places.contains(text.substr(start, dot - start))) return {dot, dot};
  std::size_t end = dot;
  while (end < text.size() && zh::isNameDot(text[end])) {
    std::size_t partEnd = end + 1;
    while (partEnd < text.size() && partEnd - end - 1 < kMaxPart && isPartChar(partEnd) &&
           wordAt(text, partEnd, lex.titles) == 0 && wordAt(text, partEnd, lex.followers) == 0)
      ++partEnd;
    if (partEnd == end + 1 || lex.places.contains(text.substr(end + 1, partEnd - end - 1))) break;
    end = partEnd;
  }
  if (end == dot) return {dot, dot};
  return {start, end};
}

}  // namespace

std::vector<Entity> findChinesePersonNames(std::u16string_view text) {
  static const Lexicons lex;
  std::vector<Entity> hits;
  std::size_t coveredTo = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!zh::isNameDot(text[i]) || i < coveredTo) continue;
    const auto [start, end] = dottedNameAt(text, i, lex);
    if (end > start) {
      addThoroughHit(hits, text, u"chinese-person-name", start, end);
      coveredTo = end;
    }
  }
  std::vector<Entity> dotted = std::move(hits);
  hits.clear();
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size();) {
    while (next < dotted.size() && dotted[next].end <= i) hits.push_back(dotted[next++]);
    if (next < dotted.size() && dotted[next].start <= i) {
      i = dotted[next].end;
      continue;
    }
    if (!isHan(text[i])) {
      ++i;
      continue;
    }
    std::size_t length = nameAt(text, i, lex);
    if (length == 0) length = speakerAt(text, i, lex);
    // A name that would run into a dotted name is a piece of it.
    if (length > 0 && (next >= dotted.size() || i + length <= dotted[next].start)) {
      addThoroughHit(hits, text, u"chinese-person-name", i, i + length);
      i += length;
    } else {
      ++i;
    }
  }
  while (next < dotted.size()) hits.push_back(dotted[next++]);
  return hits;
}

}  // namespace qq
