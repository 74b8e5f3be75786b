/*
 * Answers lookups of case equivalents and identifier code points from included tables. The case
 * classes lie end to end in one array, each closed by a zero; an index built on first use maps
 * every code unit to the start of its class, so finding a class takes one array read.
 */
#include "engine/regex/unicode_tables.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace qq::ecma_regex_detail {
namespace {

#include "engine/regex/case_folding_table.inc"
#include "engine/regex/identifier_table.inc"

struct CaseIndex {
  // For every code unit: offset of its class in kCaseClasses, or -1.
  std::vector<std::int32_t> classStart = std::vector<std::int32_t>(0x10000, -1);

  CaseIndex() {
    std::size_t i = 0;
    while (i < std::size(kCaseClasses)) {
      auto start = static_cast<std::int32_t>(i);
      for (; kCaseClasses[i] != 0; ++i) classStart[kCaseClasses[i]] = start;
      ++i;  // terminator
    }
  }
};

const CaseIndex& caseIndex() {
  static const CaseIndex index;
  return index;
}

// The ranges must be sorted and disjoint, as only the last one starting at or below cp is tested.
// With 10-20 and 30-40, 25 lands on 10-20 and fails its upper bound.
template <std::size_t N>
bool inRanges(const char32_t (&ranges)[N][2], char32_t cp) {
  auto it = std::upper_bound(std::begin(ranges), std::end(ranges), cp,
                             [](char32_t v, const char32_t(&r)[2]) { return v < r[0]; });
  if (it == std::begin(ranges)) return false;
  --it;
  return cp <= (*it)[1];
}

}  // namespace

const char16_t* caseClasses(std::size_t& length) {
  length = std::size(kCaseClasses);
  return kCaseClasses;
}

bool caseEquivalents(char16_t unit, char16_t* out, std::size_t& count) {
  std::int32_t start = caseIndex().classStart[unit];
  count = 0;
  if (start < 0) return false;
  // The copy includes unit itself and stops at eight, so out needs room for eight.
  for (auto i = static_cast<std::size_t>(start); kCaseClasses[i] != 0 && count < 8; ++i) {
    out[count++] = kCaseClasses[i];
  }
  return true;
}

bool isIdStart(char32_t cp) { return inRanges(kIdStartRanges, cp); }
bool isIdContinue(char32_t cp) { return inRanges(kIdContinueRanges, cp); }

}  // namespace qq::ecma_regex_detail
