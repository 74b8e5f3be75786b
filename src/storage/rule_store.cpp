#include "storage/rule_store.h"

#include <stdexcept>

#include "engine/records_json.h"
#include "storage/json_text.h"

namespace qq {

std::vector<CustomRule> loadCustomRules(const KeyValueStore& store) {
  std::vector<CustomRule> rules;
  const auto text = store.get(kCustomRulesKey);
  if (!text || text->empty()) return rules;
  const auto parsed = parseJson(*text);
  if (!parsed.ok() || !parsed.value().is_array()) return rules;
  for (const Json& element : parsed.value()) {
    try {
      rules.push_back(customRuleFromJson(element));
    } catch (const std::exception&) {
      // A damaged element costs only itself; the user's other rules stay.
    }
  }
  return rules;
}

WriteResult saveCustomRules(KeyValueStore& store, const std::vector<CustomRule>& rules) {
  return store.set(kCustomRulesKey, dumpCompact(toJsonArray(rules))) ? WriteResult::Stored
                                                                     : WriteResult::Refused;
}

}  // namespace qq
