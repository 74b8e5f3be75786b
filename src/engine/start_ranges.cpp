#include "engine/start_ranges.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <unordered_map>

namespace qq {

namespace {

using Ranges = std::vector<StartRange>;

bool isAsciiAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

void addRange(Ranges& out, std::size_t position, std::size_t before, std::size_t after,
              std::size_t textSize) {
  const std::size_t first = position >= before ? position - before : 0;
  const std::size_t last = std::min(position + after, textSize);
  if (first <= last) out.push_back(StartRange{first, last});
}

// Every occurrence of the literals, widened by how far before and after it a match may start.
Ranges aroundLiterals(const TextIndex& index, std::initializer_list<std::u16string_view> literals,
                      bool ignoreCase, std::size_t before, std::size_t after) {
  Ranges out;
  for (auto literal : literals)
    for (std::size_t at : index.occurrences(literal, ignoreCase))
      addRange(out, at, before, after, index.text().size());
  return out;
}

// Matches that reach an anchor through a run of `inClass` units may start anywhere in the run
// that ends just before the anchor.
template <class InClass>
Ranges runsBeforeLiterals(const TextIndex& index,
                          std::initializer_list<std::u16string_view> literals, bool ignoreCase,
                          InClass inClass) {
  Ranges out;
  for (auto literal : literals)
    for (std::size_t at : index.occurrences(literal, ignoreCase)) {
      const std::size_t start = index.runStartBefore(at, inClass);
      if (start < at) out.push_back(StartRange{start, at - 1});
    }
  return out;
}

// Windows for a number that ends a digit run of four or more, is at most `maxLength` units
// long and holds at least `minDigits` digits.
Ranges phoneWindows(const TextIndex& index, std::size_t maxLength, std::size_t minDigits) {
  Ranges out;
  const auto& runs = index.digitRuns();
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const Run& r = runs[k];
    if (r.length() < 4) continue;
    const std::size_t first = r.end >= maxLength ? r.end - maxLength : 0;
    std::size_t digits = 0;
    for (std::size_t j = k + 1; j-- > 0 && runs[j].end > first;)
      digits += runs[j].end - std::max(runs[j].start, first);
    if (digits >= minDigits) out.push_back(StartRange{first, r.end - 4});
  }
  return out;
}

using RangeFinder = std::function<Ranges(const TextIndex&)>;

const std::unordered_map<std::u16string_view, RangeFinder>& rangeFinders() {
  static const std::unordered_map<std::u16string_view, RangeFinder> finders = {
      // The longest scheme, "mongodb+srv", has 11 units before "://".
      {u"database-url",
       [](const TextIndex& i) { return aroundLiterals(i, {u"://"}, false, 11, 0); }},
      // Every keyword holds one of these; "private_" puts it at most 8 units in.
      {u"key-value-secret",
       [](const TextIndex& i) {
         return aroundLiterals(i, {u"key", u"secret", u"token", u"passw", u"pwd"}, true, 8, 0);
       }},
      {u"email",
       [](const TextIndex& i) {
         return runsBeforeLiterals(i, {u"@"}, false, [](char16_t c) {
           return isAsciiAlnum(c) || c == u'.' || c == u'_' || c == u'%' || c == u'+' || c == u'-';
         });
       }},
      // Both phone patterns end with four digits that close a digit run, hold at least 10
      // (resp. 11) digits and are at most 19 (resp. 18) units long.
      {u"phone-us-intl", [](const TextIndex& i) { return phoneWindows(i, 19, 10); }},
      {u"china-mobile", [](const TextIndex& i) { return phoneWindows(i, 18, 11); }},
      // The match starts with the unit before the keyword (or the keyword at offset 0).
      {u"wechat-id",
       [](const TextIndex& i) {
         return aroundLiterals(i, {u"微信", u"wechat", u"weixin", u"wx"}, true, 1, 0);
       }},
      // "QQ" or "qq"; the other mixed-case forms only widen the search.
      {u"qq-id",
       [](const TextIndex& i) {
         return aroundLiterals(i, {u"qq", u"扣扣"}, true, 0, 0);
       }},
      {u"wechat-work-id",
       [](const TextIndex& i) {
         return aroundLiterals(i, {u"企业微信", u"企微", u"wecom", u"work"}, true, 0, 0);
       }},
      // Seventeen digits open the number; the match starts one unit earlier (or at 0).
      {u"china-id-card",
       [](const TextIndex& i) {
         Ranges out;
         for (const Run& r : i.digitRuns())
           if (r.length() >= 17) addRange(out, r.start, 1, 0, i.text().size());
         return out;
       }},
      // The code is a maximal run of exactly 18 ASCII letters and digits.
      {u"social-credit-code",
       [](const TextIndex& i) {
         Ranges out;
         for (const Run& r : i.longAlnumRuns())
           if (r.length() == 18) addRange(out, r.start, 1, 0, i.text().size());
         return out;
       }},
      {u"bank-card",
       [](const TextIndex& i) {
         Ranges out = aroundLiterals(i, {u"卡号"}, false, 2, 0);
         for (auto r : aroundLiterals(i, {u"银行卡", u"借记卡"}, false, 0, 0)) out.push_back(r);
         return out;
       }},
      // The first octet (one to three units) ends at a dot.
      {u"ipv4", [](const TextIndex& i) { return aroundLiterals(i, {u"."}, false, 3, 0); }},
      {u"internal-host",
       [](const TextIndex& i) {
         Ranges out = runsBeforeLiterals(
             i, {u".internal", u".local", u".corp", u".lan", u".dev", u".staging"}, true,
             [](char16_t c) { return isAsciiAlnum(c) || c == u'.' || c == u'-'; });
         for (auto r : aroundLiterals(i, {u"localhost"}, true, 0, 0)) out.push_back(r);
         return out;
       }},
      {u"chinese-named-person",
       [](const TextIndex& i) {
         return aroundLiterals(i,
                               {u"姓名", u"联系人", u"客户", u"候选人", u"负责人", u"收件人",
                                u"申请人", u"法人", u"法定代表人"},
                               false, 0, 0);
       }},
      {u"chinese-address",
       [](const TextIndex& i) {
         Ranges out = aroundLiterals(i, {u"地址"}, false, 2, 0);
         for (auto r : aroundLiterals(i, {u"住址", u"所在地"}, false, 0, 0)) out.push_back(r);
         return out;
       }},
  };
  return finders;
}

// Ranges this close are searched as one: the few units between them cost less than a search.
constexpr std::size_t kMergeGap = 32;

Ranges merged(Ranges ranges) {
  std::sort(ranges.begin(), ranges.end(),
            [](const StartRange& a, const StartRange& b) { return a.first < b.first; });
  Ranges out;
  for (const auto& r : ranges) {
    if (!out.empty() && r.first <= out.back().last + kMergeGap)
      out.back().last = std::max(out.back().last, r.last);
    else
      out.push_back(r);
  }
  return out;
}

}  // namespace

bool hasStartRanges(std::u16string_view detectorId) {
  return rangeFinders().contains(detectorId);
}

std::optional<std::vector<StartRange>> detectorStartRanges(std::u16string_view detectorId,
                                                           const TextIndex& index) {
  const auto& finders = rangeFinders();
  auto it = finders.find(detectorId);
  if (it == finders.end()) return std::nullopt;
  return merged(it->second(index));
}

}  // namespace qq
