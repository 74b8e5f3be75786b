#pragma once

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

std::vector<Entity> matchCustomRule(std::u16string_view text, const CustomRule& rule);
std::optional<Entity> markEntity(std::u16string_view text, const ManualMark& mark);
CustomRule newRule();

}  // namespace qq
