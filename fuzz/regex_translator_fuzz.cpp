// libFuzzer target: arbitrary UTF-16 pattern sources and flags through qq::EcmaRegex's
// translator and PCRE2, then a global match loop over a short subject. Must never crash;
// also checks the invariants of the results.
//
// Input layout: byte 0 selects the flags and the budget; the rest is read as little-endian
// UTF-16 code units, split at the first U+FFFF into pattern and subject (subject capped).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/regex/ecma_regex.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const char16_t* const kFlags[] = {u"", u"g", u"i", u"gi", u"ig", u"gg", u"m", u"gu"};
  std::uint8_t selector = data[0];
  std::u16string flags = kFlags[selector & 7];
  qq::MatchBudget budget = (selector & 8) != 0 ? qq::MatchBudget::BuiltIn : qq::MatchBudget::UserRule;

  std::u16string units;
  for (std::size_t i = 1; i + 1 < size; i += 2) {
    units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  if (units.size() > 600) return 0;  // rule patterns are at most 240 units
  std::size_t split = units.find(u'\uFFFF');
  std::u16string pattern = units.substr(0, split);
  std::u16string subject = split == std::u16string::npos ? u"aAb1 \u00e9\u3000\n_" : units.substr(split + 1);
  if (subject.size() > 64) subject.resize(64);

  qq::EcmaRegex re(pattern, flags, budget);
  switch (re.status()) {
    case qq::RegexStatus::Ok:
      check(re.error().empty());
      break;
    case qq::RegexStatus::Invalid:
    case qq::RegexStatus::Unsupported:
      check(!re.error().empty());
      return 0;
  }

  std::size_t count = 0;
  re.forEachMatch(subject, [&](const std::vector<qq::RegexSpan>& spans) {
    check(spans.size() == re.groupCount() + 1);
    check(spans[0].matched());
    for (const qq::RegexSpan& s : spans) {
      if (!s.matched()) continue;
      check(s.start <= s.end);
      check(s.end <= static_cast<std::int64_t>(subject.size()));
    }
    check(spans[0].start <= spans[0].end);
    return ++count < 200;
  });
  std::vector<qq::RegexSpan> spans;
  re.search(subject, subject.size(), spans);
  re.search(subject, subject.size() + 5, spans);
  return 0;
}
