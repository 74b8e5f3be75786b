/*
 * Builds the character sets of a regex as ranges of UTF-16 units with both ends included. addRange
 * and addEscapeSet append members in whatever order they come, overlaps allowed; finalSet then
 * sorts and merges them, adds case variants if asked, and negates last. Its result is sorted, with
 * no overlapping or touching ranges.
 */
#include "engine/regex/char_sets.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/regex/unicode_tables.h"

namespace qq::ecma_regex_detail {

namespace {

std::vector<Range> normalize(std::vector<Range> set) {
  std::sort(set.begin(), set.end(), [](Range a, Range b) { return a.lo < b.lo; });
  std::vector<Range> out;
  for (Range r : set) {
    // Touching ranges merge as well as overlapping ones: 0-4 and 5-9 become 0-9. In 32 bits,
    // 0xFFFF + 1 does not wrap to 0.
    if (!out.empty() &&
        static_cast<std::uint32_t>(r.lo) <= static_cast<std::uint32_t>(out.back().hi) + 1) {
      out.back().hi = std::max(out.back().hi, r.hi);
    } else {
      out.push_back(r);
    }
  }
  return out;
}

// Emits the gaps between ranges: for 0-9 they are 0x0000-0x002F and 0x003A-0xFFFF. When the last
// range ends at 0xFFFF, next becomes 0x10000 and no tail is added.
std::vector<Range> complement(const std::vector<Range>& set) {  // set normalized
  std::vector<Range> out;
  std::uint32_t next = 0;
  for (Range r : set) {
    if (r.lo > next) out.push_back({static_cast<char16_t>(next), static_cast<char16_t>(r.lo - 1)});
    next = static_cast<std::uint32_t>(r.hi) + 1;
  }
  if (next <= 0xFFFF) out.push_back({static_cast<char16_t>(next), 0xFFFF});
  return out;
}

}  // namespace

void addRange(std::vector<Range>& set, char16_t lo, char16_t hi) {
  set.push_back({lo, hi});
}

void addEscapeSet(std::vector<Range>& set, int letter) {
  static const Range kDigits[] = {{u'0', u'9'}};
  static const Range kWord[] = {{u'0', u'9'}, {u'A', u'Z'}, {u'_', u'_'}, {u'a', u'z'}};
  static const Range kSpace[] = {
      {0x09, 0x0D},     {0x20, 0x20},     {0xA0, 0xA0},     {0x1680, 0x1680}, {0x2000, 0x200A},
      {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}};
  const Range* begin = nullptr;
  const Range* end = nullptr;
  // Setting bit 0x20 folds the letter to lower case, so D and d pick the same table.
  switch (letter | 0x20) {
    case 'd':
      begin = std::begin(kDigits), end = std::end(kDigits);
      break;
    case 'w':
      begin = std::begin(kWord), end = std::end(kWord);
      break;
    default:
      begin = std::begin(kSpace), end = std::end(kSpace);
      break;
  }
  bool negate = letter >= 'A' && letter <= 'Z';
  if (!negate) {
    set.insert(set.end(), begin, end);
    return;
  }
  // An upper-case escape appends the gaps of its own table only, so members already in the set
  // stay. The tables must be sorted for this walk.
  std::uint32_t next = 0;
  for (const Range* r = begin; r != end; ++r) {
    if (r->lo > next)
      set.push_back({static_cast<char16_t>(next), static_cast<char16_t>(r->lo - 1)});
    next = static_cast<std::uint32_t>(r->hi) + 1;
  }
  if (next <= 0xFFFF) set.push_back({static_cast<char16_t>(next), 0xFFFF});
}

std::vector<Range> finalSet(std::vector<Range> members, bool negated, bool ignoreCase) {
  std::vector<Range> out = normalize(std::move(members));
  if (ignoreCase) {
    // The binary search needs out sorted and disjoint, which is why new units are gathered in
    // added and merged after the loop.
    auto contains = [&out](char16_t c) {
      auto it =
          std::upper_bound(out.begin(), out.end(), c, [](char16_t v, Range r) { return v < r.lo; });
      return it != out.begin() && c <= (it - 1)->hi;
    };
    std::size_t length = 0;
    const char16_t* table = caseClasses(length);
    std::vector<Range> added;
    for (std::size_t i = 0; i < length; ++i) {
      std::size_t begin = i;
      bool any = false;
      // Classes are runs of units ended by 0. If one unit of a class is in the set, the others
      // join it.
      for (; table[i] != 0; ++i) any = any || contains(table[i]);
      if (!any) continue;
      for (std::size_t j = begin; j < i; ++j) {
        if (!contains(table[j])) added.push_back({table[j], table[j]});
      }
    }
    if (!added.empty()) {
      out.insert(out.end(), added.begin(), added.end());
      out = normalize(std::move(out));
    }
  }
  // Negation follows the case step, so a negated set also excludes the case variants of its
  // members.
  return negated ? complement(out) : out;
}

}  // namespace qq::ecma_regex_detail
