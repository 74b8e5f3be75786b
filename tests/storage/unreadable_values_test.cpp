/*
 * Checks that stored settings and rules which cannot be read are copied to a second key, while the
 * original stays where it was. Each store test fills an in-memory store, calls
 * setAsideUnreadableValues with a fixed stamp, and looks at the result it returns, the store, or
 * both.
 */
#include "storage/unreadable_values.h"

#include <gtest/gtest.h>

#include <regex>

#include "storage/memory_store.h"

namespace qq {
namespace {

constexpr std::string_view kStamp = "20261215T221500Z";

// Gives well-formed JSON, [[[]]] for a depth of 3, so the depth itself is what makes it
// unreadable.
std::string deeplyNested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

const std::string kRuleJson =
    R"({"id":"rule-1","name":"Client","pattern":"Northwind","mode":"keyword","type":"CUSTOM",)"
    R"("caseSensitive":false,"enabled":true})";

TEST(UnreadableValues, EachUnreadableValueIsCopiedAsideExactlyAndLeftInPlace) {
  const struct {
    const char* name;
    std::string_view key;
    std::string value;
  } cases[] = {
      {"settings nested 100,000 deep", kSettingsKey, deeplyNested(100'000)},
      {"settings not JSON", kSettingsKey, "\x01\xff garbage {\"saveHistory\":"},
      {"settings as a list", kSettingsKey, "[true]"},
      {"rules as an object", kCustomRulesKey, "{\"rules\":[]}"},
      {"rules with a damaged rule", kCustomRulesKey, "[" + kRuleJson + ",{\"name\":5}]"},
      {"rules nested 100,000 deep", kCustomRulesKey, "[" + deeplyNested(100'000) + "]"},
  };
  // Some values parse but have the wrong shape: a list for settings, an object for rules. One
  // damaged rule sets the whole list aside, including the good rule beside it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    ASSERT_TRUE(store.set(c.key, c.value));
    const auto setAside = setAsideUnreadableValues(store, kStamp);
    ASSERT_TRUE(setAside.ok());
    const std::string asideKey = std::string(c.key) + ".unreadable-" + std::string(kStamp);
    ASSERT_EQ(setAside.value().size(), 1u);
    EXPECT_EQ(setAside.value()[0].key, c.key);
    EXPECT_EQ(setAside.value()[0].asideKey, asideKey);
    EXPECT_EQ(store.get(asideKey), c.value);
    EXPECT_EQ(store.get(c.key), c.value);
  }
}

TEST(UnreadableValues, ReadableOrMissingValuesStayAsTheyAre) {
  MemoryStore store;
  // A flag stored as 1 still counts as readable, so a value of another type does not by itself
  // lead to a copy.
  ASSERT_TRUE(store.set(kSettingsKey, R"({"saveHistory":1,"phoneRegions":["DE"]})"));
  ASSERT_TRUE(store.set(kCustomRulesKey, "[" + kRuleJson + "]"));
  const auto setAside = setAsideUnreadableValues(store, kStamp);
  ASSERT_TRUE(setAside.ok());
  EXPECT_TRUE(setAside.value().empty());
  EXPECT_FALSE(store.get(std::string(kSettingsKey) + ".unreadable-" + std::string(kStamp)));

  MemoryStore empty;
  EXPECT_TRUE(setAsideUnreadableValues(empty, kStamp).value().empty());
}

TEST(UnreadableValues, ARefusedCopyIsReported) {
  MemoryStore store;
  ASSERT_TRUE(store.set(kSettingsKey, "not json"));
  // Switched on after the first write, which has to succeed so that there is something to copy.
  store.setRefuseWrites(true);
  const auto setAside = setAsideUnreadableValues(store, kStamp);
  ASSERT_FALSE(setAside.ok());
  EXPECT_EQ(setAside.error().kind, ErrorKind::Refused);
}

TEST(UnreadableValues, TheStampIsACompactUtcTime) {
  // The time changes with each run, so the test checks the shape alone: eight digits, T, six
  // digits and Z.
  EXPECT_TRUE(std::regex_match(unreadableStampNow(), std::regex(R"(\d{8}T\d{6}Z)")));
}

}  // namespace
}  // namespace qq
