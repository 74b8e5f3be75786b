/*
 * Turns a text into one list of entities that do not overlap. Candidates from the built-in
 * detectors, the optional thorough ones, custom rules and manual marks are pooled in that order,
 * and the order matters because it breaks full ties. One pass ranks them and drops the overlapped;
 * a thorough scan then looks for repeats of the survivors and, if it finds some, resolves again
 * before the final sort. The remaining functions build entity ids, adjust risk, format type names
 * and count entities per category, and keep no state.
 */
#include "engine/scan.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>

#include "engine/custom_rules.h"
#include "engine/decimal_text.h"
#include "engine/detector_runner.h"
#include "engine/detectors.h"
#include "engine/stable_sort_in_place.h"
#include "engine/thorough/repeated_values.h"
#include "engine/thorough/thorough_scan.h"
#include "engine/whitespace.h"

namespace qq {

// Multiplies by 31 and adds each UTF-16 unit, wrapping modulo 2^32, then writes the magnitude of
// the signed result in base 36: "a" is 97 = 2*36 + 25, so "2p".
std::u16string hashText(std::u16string_view value) {
  std::uint32_t h = 0;
  for (char16_t c : value) h = h * 31u + c;
  const auto signedH = static_cast<std::int32_t>(h);
  // Widened to 64 bits before negating, since the lowest 32-bit value has no positive counterpart
  // in 32 bits.
  std::uint64_t magnitude = signedH < 0
                                ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(signedH))
                                : static_cast<std::uint64_t>(signedH);
  // The loop below writes no digit for zero, so an empty value would otherwise hash to an empty
  // string.
  if (magnitude == 0) return u"0";
  std::u16string out;
  while (magnitude > 0) {
    const auto digit = static_cast<int>(magnitude % 36);
    out.push_back(static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + digit - 10));
    magnitude /= 36;
  }
  std::reverse(out.begin(), out.end());
  return out;
}

std::u16string makeEntityId(std::u16string_view prefix, std::u16string_view type, std::size_t start,
                            std::size_t end, std::u16string_view value) {
  std::u16string id(prefix);
  id += u':';
  id += type;
  id += u':';
  id += decimalText(start);
  id += u':';
  id += decimalText(end);
  id += u':';
  id += hashText(value);
  return id;
}

Risk adjustRisk(std::u16string_view type, std::u16string_view value, Risk risk) {
  if (type != u"IP_ADDRESS") return risk;
  if (value.starts_with(u"10.") || value.starts_with(u"192.168.") || value.starts_with(u"127."))
    return Risk::High;
  // 172.16. to 172.31.
  if (value.starts_with(u"172.") && value.size() >= 7 && value[6] == u'.') {
    const int second = (value[4] - u'0') * 10 + (value[5] - u'0');
    const bool digits =
        value[4] >= u'0' && value[4] <= u'9' && value[5] >= u'0' && value[5] <= u'9';
    if (digits && second >= 16 && second <= 31) return Risk::High;
  }
  return risk;
}

std::u16string titleCaseType(std::u16string_view type) {
  std::u16string out;
  bool startOfPiece = true;
  for (char16_t c : type) {
    if (c == u'_') {
      out.push_back(u' ');
      startOfPiece = true;
      continue;
    }
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    // A leading digit also ends the start of a piece, so a letter after it stays lower case.
    if (startOfPiece && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    out.push_back(c);
    startOfPiece = false;
  }
  return out;
}

std::vector<Entity> resolveOverlaps(std::vector<Entity> candidates) {
  // Ordering indices and compacting in place keeps the (large) entities where they are:
  // no second buffer of them is allocated or filled.
  std::vector<std::size_t> order(candidates.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The sort is stable, so of two candidates equal in all three respects the one earlier in the
  // input wins.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    const Entity& a = candidates[x];
    const Entity& b = candidates[y];
    if (riskRank(a.risk) != riskRank(b.risk)) return riskRank(a.risk) > riskRank(b.risk);
    if (a.confidence != b.confidence) return a.confidence > b.confidence;
    return a.length() > b.length();
  });
  // Kept spans never overlap each other, so only the kept span starting last before a
  // candidate's end can overlap it.
  std::map<std::size_t, std::size_t> keptSpans;
  std::vector<bool> keep(candidates.size(), false);
  for (std::size_t i : order) {
    const Entity& candidate = candidates[i];
    // Finds the last kept span starting before the candidate's end. Ends are exclusive: with 5-10
    // kept, 10-12 stays because 10 > 10 is false, while 9-12 is dropped.
    auto after = keptSpans.lower_bound(candidate.end);
    if (after != keptSpans.begin() && std::prev(after)->second > candidate.start) continue;
    keptSpans.emplace(candidate.start, candidate.end);
    keep[i] = true;
  }
  // Survivors come back in their input order, not by rank.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (keep[i]) {
      if (kept != i) candidates[kept] = std::move(candidates[i]);
      ++kept;
    }
  candidates.resize(kept);
  return candidates;
}

std::vector<CategorySummary> summarizeCategories(const std::vector<Entity>& entities) {
  std::vector<CategorySummary> rows;
  for (Category c : kCategories) rows.push_back(CategorySummary{c, 0, 0});
  for (const auto& e : entities) {
    // Relies on categoryOrder giving each category's position in kCategories.
    auto& row = rows[static_cast<std::size_t>(categoryOrder(e.category))];
    ++row.count;
    if (e.enabled) ++row.enabled;
  }
  return rows;
}

std::vector<Entity> scanText(std::u16string_view text, Profile profile,
                             const std::vector<CustomRule>& customRules,
                             const std::vector<ManualMark>& manualMarks,
                             const ScanOptions& options) {
  // The ids of rules that stopped part-way are lost here; scanTextOutcome reports them.
  return scanTextOutcome(text, profile, customRules, manualMarks, options).entities;
}

ScanOutcome scanTextOutcome(std::u16string_view text, Profile profile,
                            const std::vector<CustomRule>& customRules,
                            const std::vector<ManualMark>& manualMarks,
                            const ScanOptions& options) {
  ScanOutcome outcome;
  std::vector<Entity> candidates = runBuiltInDetectors(text, profile);
  if (options.thorough) {
    // Runs before the thorough hits join, so only catalogue hits are filtered.
    dropImplausibleCatalogueHits(text, options, candidates);
    auto hits = runThoroughDetectors(text, options);
    std::move(hits.begin(), hits.end(), std::back_inserter(candidates));
  }
  for (const auto& rule : customRules) {
    if (!rule.enabled || isBlank(rule.pattern)) continue;
    RuleMatches found = matchCustomRule(text, rule);
    if (!found.complete) outcome.incompleteRuleIds.push_back(rule.id);
    std::move(found.hits.begin(), found.hits.end(), std::back_inserter(candidates));
  }
  for (const auto& mark : manualMarks)
    if (auto entity = markEntity(text, mark)) candidates.push_back(std::move(*entity));

  std::vector<Entity> result = resolveOverlaps(std::move(candidates));
  if (options.thorough) {
    // Repeats may overlap what was kept, so everything is resolved again; appended last, they lose
    // full ties.
    auto repeats = findRepeatedValues(text, result);
    if (!repeats.empty()) {
      std::move(repeats.begin(), repeats.end(), std::back_inserter(result));
      result = resolveOverlaps(std::move(result));
    }
  }
  stableSortInPlace(result, [](const Entity& a, const Entity& b) {
    if (a.category != b.category) return categoryOrder(a.category) < categoryOrder(b.category);
    if (a.start != b.start) return a.start < b.start;
    return a.confidence > b.confidence;
  });
  outcome.entities = std::move(result);
  return outcome;
}

}  // namespace qq
