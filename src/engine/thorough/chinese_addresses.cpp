#include "engine/thorough/chinese_addresses.h"

#include <array>
#include <vector>

#include "engine/thorough/chinese_text.h"
#include "engine/thorough/thorough_catalogue.h"

namespace qq {

namespace {

using zh::isHan;

enum class Part { Admin, Road, Unit, Building, Estate };

struct Suffix {
  std::u16string_view text;
  Part part;
};

// Longer suffixes first, so the longest one at a position wins (号楼 before 号, 大街 before 街).
constexpr std::array kSuffixes = {
    Suffix{u"特别行政区", Part::Admin}, Suffix{u"自治区", Part::Admin},
    Suffix{u"自治州", Part::Admin},     Suffix{u"自治县", Part::Admin},
    Suffix{u"开发区", Part::Admin},     Suffix{u"高新区", Part::Admin},
    Suffix{u"工业区", Part::Admin},     Suffix{u"写字楼", Part::Building},
    Suffix{u"产业园", Part::Estate},    Suffix{u"工业园", Part::Estate},
    Suffix{u"科技园", Part::Estate},    Suffix{u"街道", Part::Admin},
    Suffix{u"新区", Part::Admin},       Suffix{u"地区", Part::Admin},
    Suffix{u"大街", Part::Road},        Suffix{u"大道", Part::Road},
    Suffix{u"胡同", Part::Road},        Suffix{u"号楼", Part::Unit},
    Suffix{u"號樓", Part::Unit},        Suffix{u"号院", Part::Unit},
    Suffix{u"单元", Part::Unit},        Suffix{u"單元", Part::Unit},
    Suffix{u"小区", Part::Estate},      Suffix{u"花园", Part::Estate},
    Suffix{u"花園", Part::Estate},      Suffix{u"家园", Part::Estate},
    Suffix{u"社区", Part::Estate},      Suffix{u"新村", Part::Estate},
    Suffix{u"山庄", Part::Estate},      Suffix{u"公寓", Part::Building},
    Suffix{u"大厦", Part::Building},    Suffix{u"大廈", Part::Building},
    Suffix{u"广场", Part::Building},    Suffix{u"廣場", Part::Building},
    Suffix{u"大楼", Part::Building},    Suffix{u"大樓", Part::Building},
    Suffix{u"园区", Part::Estate},      Suffix{u"省", Part::Admin},
    Suffix{u"市", Part::Admin},         Suffix{u"区", Part::Admin},
    Suffix{u"區", Part::Admin},         Suffix{u"县", Part::Admin},
    Suffix{u"縣", Part::Admin},         Suffix{u"旗", Part::Admin},
    Suffix{u"盟", Part::Admin},         Suffix{u"镇", Part::Admin},
    Suffix{u"鎮", Part::Admin},         Suffix{u"乡", Part::Admin},
    Suffix{u"鄉", Part::Admin},         Suffix{u"路", Part::Road},
    Suffix{u"街", Part::Road},          Suffix{u"道", Part::Road},
    Suffix{u"巷", Part::Road},          Suffix{u"弄", Part::Road},
    Suffix{u"段", Part::Unit},          Suffix{u"号", Part::Unit},
    Suffix{u"號", Part::Unit},          Suffix{u"栋", Part::Unit},
    Suffix{u"棟", Part::Unit},          Suffix{u"幢", Part::Unit},
    Suffix{u"座", Part::Building},      Suffix{u"层", Part::Unit},
    Suffix{u"層", Part::Unit},          Suffix{u"室", Part::Unit},
    Suffix{u"组", Part::Unit},          Suffix{u"期", Part::Unit},
    Suffix{u"楼", Part::Building},      Suffix{u"樓", Part::Building},
    Suffix{u"苑", Part::Estate},        Suffix{u"村", Part::Estate},
};

// Words of running text that end an address or keep one from starting mid-word.
constexpr std::u16string_view kStopChars =
    u"的了是在和与也都就还又把被说给让从到对向为而但却吗呢吧啊哦呀么这那我你他她它们个些等及或很"
    u"太最更不没有无上下里去来过着得请您住寄送发至往于們這個與說給讓從對為嗎來過著請於";

constexpr std::u16string_view kNumerals = u"一二三四五六七八九十百千零〇两兩";

bool isStopChar(char16_t c) {
  return kStopChars.find(c) != std::u16string_view::npos;
}

bool isNumberChar(char16_t c) {
  return zh::isDigit(c) || zh::isLatinLetter(c) || c == u'-' || c == u'－' || c == u'#' ||
         c == u'＃' || c == u'之' || kNumerals.find(c) != std::u16string_view::npos;
}

bool isNameChar(char16_t c) {
  return (isHan(c) && !isStopChar(c)) || isNumberChar(c);
}

// The first characters of the suffixes, to skip most characters with one look-up.
constexpr std::u16string_view kSuffixStarts =
    u"特自开高工写产科街新地大胡号號单單小花家社山公广廣园省市区區县縣旗盟镇鎮乡鄉路道巷弄段栋棟幢"
    u"座层層室组期楼樓苑村";

const Suffix* suffixAt(std::u16string_view text, std::size_t at) {
  if (at >= text.size() || kSuffixStarts.find(text[at]) == std::u16string_view::npos)
    return nullptr;
  for (const Suffix& s : kSuffixes)
    if (text.substr(at, s.text.size()) == s.text) return &s;
  return nullptr;
}

struct Component {
  std::size_t end = 0;
  Part part = Part::Admin;
  bool numbered = false;
};

// The address component (a name and its suffix: 朝阳区, 建国路, 88号) that starts at `at`.
// Length of the known place starting at each position (0 where none does).
using PlaceStarts = std::vector<unsigned char>;

bool componentAt(std::u16string_view text, std::size_t at, bool first, const PlaceStarts& places,
                 Component& out) {
  constexpr std::size_t kMaxName = 10;
  // Without a known place first, a district or county name is short (朝阳区, 石景山区); a
  // longer run swallowed the words before it.
  constexpr std::size_t kMaxFirstAdmin = 4;
  bool numeric = true;
  for (std::size_t j = at; j < text.size() && j - at <= kMaxName; ++j) {
    // A place inside a name may hold a stop character (成都市, 都 ends words elsewhere).
    if (const std::size_t place = places[j]; place > 0) {
      numeric = false;
      j += place - 1;
      continue;
    }
    const Suffix* s = suffixAt(text, j);
    const std::size_t name = j - at;
    if (s != nullptr) {
      bool fits = false;
      switch (s->part) {
        case Part::Admin:
          fits = name > 0 && (!first || name <= kMaxFirstAdmin);
          break;
        case Part::Estate:
          fits = name > 0;
          break;
        case Part::Road:
        case Part::Building:
          // 中关村大街: a two-character road word may follow the previous component directly.
          fits = name > 0 || (!first && s->text.size() > 1);
          break;
        case Part::Unit:
          // 88号, B座, 东四十条甲22号: a number, or a name ending in one.
          fits = name > 0 && (numeric || zh::isDigit(text[j - 1]));
          break;
      }
      if (fits) {
        out = {j + s->text.size(), s->part, s->part == Part::Unit};
        return true;
      }
    }
    if (!isNameChar(text[j])) return false;
    numeric = numeric && isNumberChar(text[j]);
  }
  return false;
}

struct Parse {
  std::size_t end = 0;
  int components = 0;
  bool street = false;      // a road, unit, building or estate
  bool roadNumber = false;  // a road straight followed by a numbered unit (建国路88号)
  bool adminFirst = false;
  bool building = false;  // a unit, building or estate below the road
  bool numbered = false;
  int admins = 0;
};

// Components from `at` on; `place` is the length of a known place name at `at` (0 if none).
Parse parseAddress(std::u16string_view text, std::size_t at, std::size_t place,
                   const PlaceStarts& places) {
  constexpr std::size_t kMaxAddress = 80;
  Parse p;
  std::size_t pos = at;
  Part previous = Part::Admin;
  if (place > 0) {
    pos = at + place;
    p.components = 1;
    p.adminFirst = true;
    // 北京市, 广东省: the suffix right after a known place belongs to it.
    if (const Suffix* s = suffixAt(text, pos); s != nullptr && s->part == Part::Admin) {
      pos += s->text.size();
      ++p.admins;
    }
  }
  p.end = pos;
  while (pos < text.size() && pos - at < kMaxAddress) {
    std::size_t from = pos;
    if (p.components > 0 && (text[from] == u' ' || text[from] == u'\u3000')) ++from;
    Component c;
    if (!componentAt(text, from, p.components == 0, places, c)) {
      // A bare room number closes an address that already reached a building (3栋502).
      if (p.street && from < text.size() && zh::isDigit(text[from])) {
        std::size_t end = from;
        while (end < text.size() && (zh::isDigit(text[end]) || text[end] == u'-')) ++end;
        if (end < text.size() && (isHan(text[end]) && !isStopChar(text[end]))) break;
        p.end = end;
      }
      break;
    }
    if (p.components == 0) p.adminFirst = c.part == Part::Admin;
    if (c.numbered && previous == Part::Road) p.roadNumber = true;
    if (c.numbered) p.numbered = true;
    if (c.part != Part::Admin) p.street = true;
    if (c.part == Part::Admin) ++p.admins;
    if (c.part != Part::Admin && c.part != Part::Road) p.building = true;
    previous = c.part;
    ++p.components;
    pos = c.end;
    p.end = pos;
  }
  return p;
}

// Words right before an address that mark where it starts.
constexpr std::array<std::u16string_view, 8> kCues = {u"地址", u"住址", u"位于", u"寄往",
                                                      u"搬到", u"来到", u"前往", u"送达"};

bool clearStart(std::u16string_view text, std::size_t at) {
  if (at == 0 || !isHan(text[at - 1]) || isStopChar(text[at - 1])) return true;
  for (auto cue : kCues)
    if (at >= cue.size() && text.substr(at - cue.size(), cue.size()) == cue) return true;
  return false;
}

// 南京鼓楼医院, 苏州工业园区星辰光电有限公司: a place without a number that runs on into an
// organisation's name is part of that name.
bool startsOrganisation(std::u16string_view text, std::size_t end) {
  constexpr std::size_t kMaxRest = 12;
  static const zh::Words suffixes("zh-org-suffixes");
  for (std::size_t j = end; j < text.size() && j - end <= kMaxRest; ++j) {
    if (zh::wordAt(text, j, suffixes) > 0) return true;
    if (!isHan(text[j]) || isStopChar(text[j])) return false;
  }
  return false;
}

}  // namespace

std::vector<Entity> findChineseAddresses(std::u16string_view text) {
  static const zh::Words placeWords("zh-places");
  PlaceStarts places(text.size(), 0);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (isHan(text[i])) places[i] = static_cast<unsigned char>(zh::wordAt(text, i, placeWords));
  std::vector<Entity> hits;
  for (std::size_t i = 0; i < text.size();) {
    if (!isHan(text[i])) {
      ++i;
      continue;
    }
    const std::size_t place = places[i];
    Parse p;
    bool found = false;
    if (place > 0) {
      p = parseAddress(text, i, place, places);
      // 北京路步行街 names a street, not an address; a number, a building or a second
      // administrative level makes it one.
      found = p.street && (p.roadNumber || p.building || p.admins >= 2);
    }
    // A place a few characters on starts the address itself (另外广州市...).
    bool placeAhead = false;
    for (std::size_t k = i + 1; k < text.size() && k <= i + 4 && !placeAhead; ++k)
      placeAhead = places[k] > 0;
    if (!found && !placeAhead && clearStart(text, i)) {
      p = parseAddress(text, i, 0, places);
      found =
          p.components >= 2 && (p.roadNumber || (p.adminFirst && p.street && p.components >= 3));
    }
    if (found && !p.numbered && startsOrganisation(text, p.end)) found = false;
    if (found) {
      addThoroughHit(hits, text, u"chinese-street-address", i, p.end);
      i = p.end;
    } else {
      ++i;
    }
  }
  return hits;
}

}  // namespace qq
