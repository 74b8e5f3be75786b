#include "engine/regex/unicode_tables.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace qq::ecma_regex_detail {
namespace {

#include "engine/regex/case_folding_table.inc"
#include "engine/regex/identifier_table.inc"

struct CaseIndex {
  // For every code unit: offset of its class in kCaseClasses, or -1.
  std::vector<std::int32_t> classStart = std::vector<std::int32_t>(0x10000, -1);
  std::vector<std::int32_t> starts;

  CaseIndex() {
    std::size_t i = 0;
    while (i < std::size(kCaseClasses)) {
      auto start = static_cast<std::int32_t>(i);
      starts.push_back(start);
      for (; kCaseClasses[i] != 0; ++i) classStart[kCaseClasses[i]] = start;
      ++i;  // terminator
    }
  }
};

const CaseIndex& caseIndex() {
  static const CaseIndex index;
  return index;
}

template <std::size_t N>
bool inRanges(const char32_t (&ranges)[N][2], char32_t cp) {
  auto it = std::upper_bound(std::begin(ranges), std::end(ranges), cp,
                             [](char32_t v, const char32_t(&r)[2]) { return v < r[0]; });
  if (it == std::begin(ranges)) return false;
  --it;
  return cp <= (*it)[1];
}

}  // namespace

void addCaseEquivalents(UnitSet& set) {
  const CaseIndex& index = caseIndex();
  for (std::int32_t start : index.starts) {
    bool any = false;
    for (auto i = static_cast<std::size_t>(start); kCaseClasses[i] != 0; ++i) {
      if (set.test(kCaseClasses[i])) {
        any = true;
        break;
      }
    }
    if (!any) continue;
    for (auto i = static_cast<std::size_t>(start); kCaseClasses[i] != 0; ++i) set.set(kCaseClasses[i]);
  }
}

bool caseEquivalents(char16_t unit, char16_t* out, std::size_t& count) {
  std::int32_t start = caseIndex().classStart[unit];
  count = 0;
  if (start < 0) return false;
  for (auto i = static_cast<std::size_t>(start); kCaseClasses[i] != 0 && count < 8; ++i) {
    out[count++] = kCaseClasses[i];
  }
  return true;
}

bool isIdStart(char32_t cp) { return inRanges(kIdStartRanges, cp); }
bool isIdContinue(char32_t cp) { return inRanges(kIdContinueRanges, cp); }

}  // namespace qq::ecma_regex_detail
