/*
 * Words the outcome of a rules import for people, as a sentence, or for programs, as JSON.
 */
#include "cli/rules_check.h"

namespace qq::cli {

std::string rulesCheckSentence(std::size_t ruleCount) {
  if (ruleCount == 0) return "No rules";
  if (ruleCount == 1) return "1 rule, valid";
  return std::to_string(ruleCount) + " rules, all valid";
}

Json rulesCheckJson(const Result<std::vector<CustomRule>>& parsed) {
  Json verdict = Json::object();
  verdict["valid"] = parsed.ok();
  // Either ruleCount or error is written, so a reader can branch on valid alone.
  if (parsed.ok())
    verdict["ruleCount"] = parsed.value().size();
  else
    verdict["error"] = toJsonString(parsed.message());
  return verdict;
}

}  // namespace qq::cli
