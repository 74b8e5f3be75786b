#include "engine/thorough/chinese_organisations.h"

#include <vector>

#include "engine/thorough/chinese_text.h"
#include "engine/thorough/thorough_catalogue.h"

namespace qq {

namespace {

using zh::isHan;
constexpr auto npos = std::u16string_view::npos;

constexpr std::size_t kMaxName = 16;
constexpr std::size_t kMaxBranch = 10;

struct Lexicons {
  const zh::Words suffixes{"zh-org-suffixes"};
  const zh::Words generic{"zh-org-generic"};
  const zh::Words boundaries{"zh-org-boundaries"};
  const zh::Words places{"zh-places"};
  const zh::Words units{"zh-org-units"};
};

bool isNameChar(char16_t c) {
  return isHan(c) || zh::isLatinLetter(c) || zh::isDigit(c) || c == u'&';
}

// 2019年腾讯公司: a date before a name is not part of it.
bool afterDate(std::u16string_view text, std::size_t at) {
  return at >= 2 && (text[at - 1] == u'年' || text[at - 1] == u'月' || text[at - 1] == u'日') &&
         zh::isDigit(text[at - 2]);
}

// True when the whole name splits into generic words (知名科技, 三甲, 这家).
bool isGeneric(std::u16string_view name, const zh::Words& generic) {
  std::vector<bool> reach(name.size() + 1, false);
  reach[0] = true;
  for (std::size_t k = 0; k < name.size(); ++k) {
    if (!reach[k]) continue;
    for (std::size_t n = 1; n <= generic.longest() && k + n <= name.size(); ++n)
      if (generic.contains(name.substr(k, n))) reach[k + n] = true;
  }
  return reach[name.size()];
}

// Where the name before the suffix at `suffix` starts, never before `floor`; npos when the
// name runs on without a clear start.
std::size_t nameStart(std::u16string_view text, std::size_t suffix, std::size_t floor,
                      const Lexicons& lex) {
  std::size_t start = suffix;
  // 协和医院, 中和集团: 和 ends a name only when a name stands between it and the suffix.
  if (start > floor && text[start - 1] == u'和') --start;
  for (;;) {
    if (start <= floor || afterDate(text, start)) break;
    if (const std::size_t word = zh::wordBefore(text, start, lex.boundaries); word > 0) {
      // 佳和物业管理, 恒远投资管理: a conjunction or a business word before a generic rest
      // belongs to the name.
      const std::u16string_view w = text.substr(start - word, word);
      const std::size_t before = start - word;
      if (before <= floor || !(w == u"和" || lex.generic.contains(w)) ||
          !isGeneric(text.substr(start, suffix - start), lex.generic) || !isHan(text[before - 1]) ||
          zh::wordBefore(text, before, lex.boundaries) > 0)
        break;
      start -= word;
      continue;
    }
    const char16_t c = text[start - 1];
    if (isNameChar(c)) {
      if (suffix - start >= kMaxName) return std::u16string_view::npos;
      --start;
      continue;
    }
    // 腾讯科技（深圳）有限公司: a short place in brackets inside the name.
    if (c == u'）' || c == u')') {
      const char16_t open = c == u')' ? u'(' : u'（';
      std::size_t k = start - 1;
      while (k > floor && start - k < 8 && text[k - 1] != open && isHan(text[k - 1])) --k;
      if (k > floor && text[k - 1] == open && k + 1 < start) {
        start = k - 1;
        continue;
      }
    }
    break;
  }
  // 跟进上海浦东发展银行: a known place just inside the run starts the name.
  for (std::size_t k = start + 1; k <= start + 2 && k + 1 < suffix; ++k)
    if (zh::wordAt(text, k, lex.places) > 0 && zh::wordAt(text, start, lex.places) == 0) return k;
  return start;
}

// 不得泄露公司机密: after an adverb or modal comes a verb phrase, not a name.
bool afterAdverb(std::u16string_view text, std::size_t start) {
  constexpr std::u16string_view kAdverbs = u"不没很得也就还将已要会能";
  return start > 0 && kAdverbs.find(text[start - 1]) != std::u16string_view::npos;
}

// 某银行 hides a name; 一张银行卡, 两家公司 count things.
bool countedOrHidden(std::u16string_view name) {
  if (name.empty()) return false;
  if (name[0] == u'某') return true;
  return name.size() >= 2 && std::u16string_view(u"一两兩几幾每").find(name[0]) != npos &&
         std::u16string_view(u"张張个個家所间間位条條份").find(name[1]) != npos;
}

bool plausibleName(std::u16string_view name, const Lexicons& lex) {
  if (name.size() < 2 || countedOrHidden(name)) return false;
  std::size_t han = 0;
  std::size_t letters = 0;
  for (char16_t c : name) {
    if (isHan(c)) ++han;
    if (zh::isLatinLetter(c)) ++letters;
  }
  if (han == 0 && letters < 2) return false;
  return !isGeneric(name, lex.generic);
}

// A branch or unit right after an organisation (北京大学|第三医院, 招商银行|上海分行,
// 银行|股份有限公司): the end of the longer name, or `end` when none follows.
std::size_t branchEnd(std::u16string_view text, std::size_t end, const Lexicons& lex) {
  for (;;) {
    std::size_t next = end;
    std::size_t found = 0;
    // 长沙理工大学 土木工程学院: a unit after a space still belongs to the name.
    const bool spaced = end + 1 < text.size() && text[end] == u' ' && isHan(text[end + 1]);
    const std::size_t from = spaced ? end + 1 : end;
    for (std::size_t j = from; j < text.size() && j - from <= kMaxBranch; ++j) {
      if (zh::wordAt(text, j, lex.boundaries) > 0) break;
      if (const std::size_t s = zh::wordAt(text, j, lex.suffixes); s > 0) {
        if (!spaced || lex.units.contains(text.substr(j, s))) found = j + s;
        break;
      }
      if (!isNameChar(text[j])) break;
    }
    if (found == 0) return next;
    end = found;
  }
}

// 大学生, 中学生: people, not schools (but 大学生命科学学院 keeps its school).
bool readsAsStudent(std::u16string_view text, std::size_t suffixEnd, std::u16string_view suffix) {
  if (suffix != u"大学" && suffix != u"中学" && suffix != u"小学") return false;
  if (suffixEnd >= text.size() || text[suffixEnd] != u'生') return false;
  const char16_t after = suffixEnd + 1 < text.size() ? text[suffixEnd + 1] : u' ';
  return after != u'命' && after != u'物' && after != u'态';
}

// Infosys 上海分公司, Société Générale 上海分行: a unit named only by its place belongs to the
// Latin brand before it.
std::size_t latinBrandStart(std::u16string_view text, std::size_t start, std::size_t suffix,
                            const Lexicons& lex) {
  constexpr std::size_t kMaxWords = 3;
  if (!lex.units.contains(text.substr(suffix, zh::wordAt(text, suffix, lex.suffixes))) ||
      !(start == suffix || lex.places.contains(text.substr(start, suffix - start))))
    return start;
  std::size_t brand = start;
  for (std::size_t words = 0; words < kMaxWords; ++words) {
    if (brand < 2 || text[brand - 1] != u' ') break;
    std::size_t k = brand - 1;
    while (k > 0 &&
           (zh::isLatinLetter(text[k - 1]) || (text[k - 1] >= 0xC0 && text[k - 1] <= 0x24F) ||
            text[k - 1] == u'-' || text[k - 1] == u'&'))
      --k;
    if (k == brand - 1 || !(text[k] >= u'A' && text[k] <= u'Z')) break;
    brand = k;
  }
  return brand;
}

}  // namespace

std::vector<Entity> findChineseOrganisations(std::u16string_view text) {
  static const Lexicons lex;
  std::vector<Entity> hits;
  std::size_t floor = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = isHan(text[i]) ? zh::wordAt(text, i, lex.suffixes) : 0;
    if (length == 0) {
      ++i;
      continue;
    }
    std::size_t start = nameStart(text, i, floor, lex);
    // A bare 公司 follows a short name (腾讯公司); a long run before it is a sentence.
    constexpr std::size_t kMaxBareCompanyName = 6;
    const std::u16string_view suffix = text.substr(i, length);
    if (start == std::u16string_view::npos || readsAsStudent(text, i + length, suffix) ||
        (suffix == u"公司" && i - start > kMaxBareCompanyName) || afterAdverb(text, start) ||
        !plausibleName(text.substr(start, i - start), lex)) {
      i += length;
      continue;
    }
    // 转出医院：, 单位名称： at a line start label a field.
    if (i + length < text.size() && (text[i + length] == u'：' || text[i + length] == u':') &&
        (start == 0 || text[start - 1] == u'\n')) {
      i += length;
      continue;
    }
    const std::size_t end = branchEnd(text, i + length, lex);
    start = latinBrandStart(text, start, i, lex);
    addThoroughHit(hits, text, u"chinese-organisation", start, end);
    floor = end;
    i = end;
  }
  return hits;
}

}  // namespace qq
