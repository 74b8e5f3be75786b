/*
 * Validates a draft rule, then runs it alone beside the built-in detections and keeps the hits
 * carrying its id. A blank pattern or sample yields no values, but any validation message is still
 * returned.
 */
#include "ui/rule_tester.h"

#include "engine/custom_rules.h"
#include "engine/scan.h"
#include "engine/whitespace.h"

namespace qq {

RuleTestResult testDraftRule(const CustomRule& draft, std::u16string_view sample,
                             std::u16string_view fallbackName) {
  RuleTestResult result;
  const Status valid = validateRule(draft);
  if (!valid.ok()) result.message = valid.message();
  if (isBlank(draft.pattern) || isBlank(sample) || !valid.ok()) return result;
  CustomRule rule = draft;
  if (rule.name.empty()) rule.name = std::u16string(fallbackName);
  // A switched-off rule can be tested too; only this copy is enabled.
  rule.enabled = true;
  for (const Entity& e : scanText(sample, Profile::General, {rule})) {
    if (e.detectorId == draft.id) result.values.push_back(e.value);
  }
  return result;
}

}  // namespace qq
