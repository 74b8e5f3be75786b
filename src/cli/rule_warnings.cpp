/*
 * Turns the ids of rules that ran out of matching work into warnings on stderr, which leaves
 * stdout to the command's own output.
 */
#include "cli/rule_warnings.h"

#include <algorithm>
#include <iostream>

#include "engine/utf.h"

namespace qq::cli {

void warnIncompleteRules(std::string_view source, const std::vector<std::u16string>& ruleIds,
                         const std::vector<CustomRule>& rules) {
  for (const std::u16string& id : ruleIds) {
    const auto rule =
        std::find_if(rules.begin(), rules.end(), [&](const CustomRule& r) { return r.id == id; });
    // Falls back to the id when no rule carries it or the rule's name is empty, so the warning can
    // still be traced.
    const std::u16string& name = rule != rules.end() && !rule->name.empty() ? rule->name : id;
    std::cerr << "quietquill-cli: warning: rule \"" << utf16ToUtf8(name) << "\" stopped early on "
              << source << ": it needed too much matching work, so later matches may be missing\n";
  }
}

std::string inputName(const std::string& path) {
  return path == "-" ? std::string("standard input") : path;
}

}  // namespace qq::cli
