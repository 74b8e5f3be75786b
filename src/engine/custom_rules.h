#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"
#include "engine/result.h"

namespace qq {

inline constexpr std::size_t kMaxRegexRuleLength = 240;

// Succeeds when the rule can be used; otherwise an Invalid or Unsupported error whose message
// is the reason shown to the user.
Status validateRule(const CustomRule& rule);
bool hasNestedQuantifier(std::u16string_view pattern);
std::u16string escapeKeyword(std::u16string_view keyword);

// Pattern steps one rule may spend on one text: a fixed part plus a part per code unit, so a
// fair pattern gets through any text the app accepts and a runaway one stops within seconds.
inline constexpr std::uint64_t kRuleStepsPerText = 50'000'000;
inline constexpr std::uint64_t kRuleStepsPerCodeUnit = 64;

struct RuleMatches {
  std::vector<Entity> hits;
  // False when the rule ran out of matching work part-way: `hits` are the ones found up to
  // there, and later ones may be missing.
  bool complete = true;
};

RuleMatches matchCustomRule(std::u16string_view text, const CustomRule& rule);
std::optional<Entity> markEntity(std::u16string_view text, const ManualMark& mark);
CustomRule newRule();

}  // namespace qq
