/*
 * Checks how custom rules are kept as one JSON array under a single key, using a store in memory.
 * Saving and loading must keep order and content, unreadable data must load as few or no rules
 * instead of an error, and a refused write must leave the old list.
 */
#include "storage/rule_store.h"

#include <gtest/gtest.h>

#include "storage/memory_store.h"

namespace qq {
namespace {

// Leaves the type, case and enabled members at their defaults, which the stored text below shows
// as CUSTOM, false and true.
CustomRule rule(std::u16string id, std::u16string pattern, RuleMode mode = RuleMode::Keyword) {
  CustomRule r;
  r.id = std::move(id);
  r.name = u"Name of " + r.id;
  r.pattern = std::move(pattern);
  r.mode = mode;
  return r;
}

TEST(RuleStore, EmptyStorageGivesAnEmptyListStoredAsAnEmptyArray) {
  MemoryStore store;
  EXPECT_TRUE(loadCustomRules(store).empty());
  EXPECT_TRUE(saveCustomRules(store, {}).ok());
  EXPECT_EQ(store.get(kCustomRulesKey), "[]");
}

TEST(RuleStore, RulesRoundTripInOrderWithoutRevalidation) {
  MemoryStore store;
  // The backup import refuses this nested quantifier, but the store has to give it back unchanged.
  CustomRule broken = rule(u"rule-2", u"(a+)+", RuleMode::Regex);
  broken.caseSensitive = true;
  broken.enabled = false;
  const std::vector<CustomRule> rules = {rule(u"rule-1", u" Acme 公司 "), broken};
  ASSERT_TRUE(saveCustomRules(store, rules).ok());
  EXPECT_EQ(store.get(kCustomRulesKey),
            R"([{"id":"rule-1","name":"Name of rule-1","pattern":" Acme 公司 ","mode":"keyword",)"
            R"("type":"CUSTOM","caseSensitive":false,"enabled":true},{"id":"rule-2",)"
            R"("name":"Name of rule-2","pattern":"(a+)+","mode":"regex","type":"CUSTOM",)"
            R"("caseSensitive":true,"enabled":false}])");
  EXPECT_EQ(loadCustomRules(store), rules);
}

TEST(RuleStore, UnreadableListsGiveEmptyAndDamagedElementsAreLeftOut) {
  MemoryStore store;
  for (const char* stored : {"", "{", "{\"rules\":[]}", "null", "\"[]\""}) {
    ASSERT_TRUE(store.set(kCustomRulesKey, stored));
    EXPECT_TRUE(loadCustomRules(store).empty()) << stored;
  }
  // Only the first element survives: 42 is no object, rule-3 lacks members, and rule-4 spells its
  // mode "Regex" where "regex" is stored.
  ASSERT_TRUE(
      store.set(kCustomRulesKey,
                R"([{"id":"rule-1","name":"n","pattern":"p","mode":"keyword","type":"CUSTOM",)"
                R"("caseSensitive":false,"enabled":true},42,{"id":"rule-3"},)"
                R"({"id":"rule-4","name":"n","pattern":"p","mode":"Regex","type":"CUSTOM",)"
                R"("caseSensitive":false,"enabled":true}])"));
  const auto rules = loadCustomRules(store);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].id, u"rule-1");
}

TEST(RuleStore, RefusedWriteIsReportedAndKeepsThePreviousList) {
  MemoryStore store;
  ASSERT_TRUE(saveCustomRules(store, {rule(u"rule-1", u"x")}).ok());
  store.setRefuseWrites(true);
  const Status refused = saveCustomRules(store, {});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), (Error{ErrorKind::Refused, u"The custom rules could not be stored"}));
  // Had the refused empty list been written, this would be zero.
  EXPECT_EQ(loadCustomRules(store).size(), 1u);
}

}  // namespace
}  // namespace qq
