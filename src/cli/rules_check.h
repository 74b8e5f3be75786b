#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/records_json.h"
#include "engine/result.h"

namespace qq::cli {

// What `rules check` says of a file that imports: "No rules", "1 rule, valid",
// "3 rules, all valid".
std::string rulesCheckSentence(std::size_t ruleCount);

// The verdict of `rules check --json`: {"valid": true, "ruleCount": N}, or
// {"valid": false, "error": "<why the import refuses it>"}.
Json rulesCheckJson(const Result<std::vector<CustomRule>>& parsed);

}  // namespace qq::cli
