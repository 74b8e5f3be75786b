#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// The tester's text each time the rules panel opens.
inline constexpr std::u16string_view kRuleTesterSample =
    u"Northwind Traders asked Maria Chen (maria.chen@example.com) to review Project Aurora.";

struct RuleTestResult {
  std::u16string message;              // the draft's validation message, empty when valid
  std::vector<std::u16string> values;  // every hit's value in scan order
};

// What the draft would find in the sample during a real general scan: hits that a stronger
// built-in detection overlaps do not count. `fallbackName` names a draft without a name.
RuleTestResult testDraftRule(const CustomRule& draft, std::u16string_view sample,
                             std::u16string_view fallbackName);

}  // namespace qq
