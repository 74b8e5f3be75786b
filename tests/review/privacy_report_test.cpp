/*
 * Checks the privacy report and its two exports, JSON and Markdown. Most tests take the fixed list
 * from entities(), whose offsets point into kText, build a report from it at the fixed time kAt
 * and compare the output with literal text. One test compares the report's placeholders with those
 * redactText inserts, and the last one scans a fresh text and looks for pieces of it in both
 * exports.
 */
#include "review/privacy_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/records_json.h"
#include "engine/redaction.h"
#include "engine/scan.h"
#include "engine/utf.h"

namespace qq {
namespace {

using namespace std::chrono;

// Counted from sys_days, so it is UTC and prints as 2025-01-02T03:04:05.006Z. The time fields all
// differ, so swapped ones would show, and the small values test the zero padding.
const auto kAt = sys_days{2025y / January / 2} + 3h + 4min + 5s + 6ms;

// "a@x.io" 0-6, "555-0100" 7-15, "a@x.io" 16-22, "hunter2xx" 27-36, "sk-abcdefgh" 41-52,
// "Falcon" 53-59, then one character outside the Basic Multilingual Plane.
const std::u16string kText =
    u"a@x.io 555-0100 a@x.io pw: hunter2xx key sk-abcdefgh Falcon \U0001F600";

// Cuts the value out of kText, with end exclusive, so the offsets and the value cannot disagree.
// If kText changes, the offsets in entities() have to move with it.
Entity entity(std::u16string id, std::u16string type, Category category, std::u16string label,
              std::size_t start, std::size_t end, Risk risk, double confidence, bool enabled) {
  Entity e;
  e.id = std::move(id);
  e.type = std::move(type);
  e.category = category;
  e.label = std::move(label);
  e.start = start;
  e.end = end;
  e.value = kText.substr(start, end - start);
  e.risk = risk;
  e.confidence = confidence;
  e.enabled = enabled;
  return e;
}

// Scan order: by category, so a disabled password leads the list.
std::vector<Entity> entities() {
  // e3 and e5 hold the same address, so they should share one placeholder. e1 is disabled and
  // should get none. The label of e6 has a letter outside ASCII to test the change to UTF-8.
  return {
      entity(u"e1", u"PASSWORD", Category::Secrets, u"Key/value secret", 27, 36, Risk::High, 0.9,
             false),
      entity(u"e2", u"API_KEY", Category::Secrets, u"OpenAI key", 41, 52, Risk::High, 0.98, true),
      entity(u"e3", u"EMAIL", Category::Contact, u"Email", 0, 6, Risk::Medium, 0.98, true),
      entity(u"e4", u"PHONE", Category::Contact, u"Phone", 7, 15, Risk::Medium, 0.86, true),
      entity(u"e5", u"EMAIL", Category::Contact, u"Email", 16, 22, Risk::Medium, 0.98, true),
      entity(u"e6", u"CUSTOM", Category::Custom, u"Codename \u00E9", 53, 59, Risk::Medium, 1, true),
  };
}

PrivacyReport report(std::vector<Entity> list, Settings settings = {}) {
  return buildPrivacyReport({kText, Profile::Developer, std::move(list), settings}, kAt);
}

// Builds the JSON text expected for one item. The confidence is passed as text because its
// spelling matters: 1 must not become 1.0. A null placeholder leaves out the whole member, along
// with the comma before it.
std::string item(const char* type, const char* category, const char* label, const char* risk,
                 const char* confidence, bool enabled, const char* placeholder) {
  std::string s = "    {\n      \"type\": \"" + std::string(type) + "\",\n      \"category\": \"" +
                  category + "\",\n      \"label\": \"" + label + "\",\n      \"risk\": \"" + risk +
                  "\",\n      \"confidence\": " + confidence +
                  ",\n      \"enabled\": " + (enabled ? "true" : "false");
  if (placeholder) s += ",\n      \"placeholder\": \"" + std::string(placeholder) + "\"";
  return s + "\n    }";
}

// Of six entities the disabled password is listed but not counted, so the category, risk and type
// counts each add up to 5 and highRiskCount is 1. The 62 characters are UTF-16 units: "Falcon"
// ends at 59, a space follows, and the last character takes two units. Type counts stand in the
// order in which enabled types first appear.
TEST(PrivacyReport, JsonCountsEnabledEntitiesAndListsEveryItem) {
  const std::string expected =
      "{\n"
      "  \"generatedAt\": \"2025-01-02T03:04:05.006Z\",\n"
      "  \"profile\": \"developer\",\n"
      "  \"characterCount\": 62,\n"
      "  \"detectedEntityCount\": 6,\n"
      "  \"enabledEntityCount\": 5,\n"
      "  \"highRiskCount\": 1,\n"
      "  \"categoryCounts\": {\n"
      "    \"Secrets\": 1,\n    \"Contact\": 3,\n    \"Personal\": 0,\n"
      "    \"Network\": 0,\n    \"Finance\": 0,\n    \"Custom\": 1\n"
      "  },\n"
      "  \"riskCounts\": {\n    \"high\": 1,\n    \"medium\": 4,\n    \"low\": 0\n  },\n"
      "  \"typeCounts\": {\n"
      "    \"API_KEY\": 1,\n    \"EMAIL\": 2,\n    \"PHONE\": 1,\n    \"CUSTOM\": 1\n"
      "  },\n"
      "  \"items\": [\n" +
      item("PASSWORD", "Secrets", "Key/value secret", "high", "0.9", false, nullptr) + ",\n" +
      item("API_KEY", "Secrets", "OpenAI key", "high", "0.98", true, "[API_KEY_1]") + ",\n" +
      item("EMAIL", "Contact", "Email", "medium", "0.98", true, "[EMAIL_1]") + ",\n" +
      item("PHONE", "Contact", "Phone", "medium", "0.86", true, "[PHONE_1]") + ",\n" +
      item("EMAIL", "Contact", "Email", "medium", "0.98", true, "[EMAIL_1]") + ",\n" +
      item("CUSTOM", "Custom", "Codename \xC3\xA9", "medium", "1", true, "[CUSTOM_1]") + "\n  ]\n}";
  EXPECT_EQ(privacyReportToJson(report(entities())), expected);
}

// The item table has no label or confidence column, unlike the JSON. A disabled entity keeps its
// row, with a dash as placeholder.
TEST(PrivacyReport, MarkdownHasCountTablesAndItemRowsOnly) {
  EXPECT_EQ(privacyReportToMarkdown(report(entities())),
            "# QuietQuill Privacy Report\n"
            "\n"
            "Generated: 2025-01-02T03:04:05.006Z\n"
            "Profile: developer\n"
            "Characters: 62\n"
            "Detected entities: 6\n"
            "Enabled entities: 5\n"
            "High risk entities: 1\n"
            "\n"
            "## Categories\n"
            "\n"
            "| Category | Count |\n"
            "| --- | ---: |\n"
            "| Secrets | 1 |\n| Contact | 3 |\n| Personal | 0 |\n"
            "| Network | 0 |\n| Finance | 0 |\n| Custom | 1 |\n"
            "\n"
            "## Risk\n"
            "\n"
            "| Risk | Count |\n"
            "| --- | ---: |\n"
            "| high | 1 |\n| medium | 4 |\n| low | 0 |\n"
            "\n"
            "## Items\n"
            "\n"
            "| Type | Category | Risk | Enabled | Placeholder |\n"
            "| --- | --- | --- | --- | --- |\n"
            "| PASSWORD | Secrets | high | no | - |\n"
            "| API_KEY | Secrets | high | yes | [API_KEY_1] |\n"
            "| EMAIL | Contact | medium | yes | [EMAIL_1] |\n"
            "| PHONE | Contact | medium | yes | [PHONE_1] |\n"
            "| EMAIL | Contact | medium | yes | [EMAIL_1] |\n"
            "| CUSTOM | Custom | medium | yes | [CUSTOM_1] |\n");
}

// Categories and risks are fixed sets, so they stay with a count of 0, while types are listed only
// when found. The Markdown item table gets one row of dashes.
TEST(PrivacyReport, EmptyReportKeepsEveryCountMember) {
  const PrivacyReport empty = buildPrivacyReport({u"", Profile::General, {}, {}}, kAt);
  EXPECT_EQ(privacyReportToJson(empty),
            "{\n"
            "  \"generatedAt\": \"2025-01-02T03:04:05.006Z\",\n"
            "  \"profile\": \"general\",\n"
            "  \"characterCount\": 0,\n"
            "  \"detectedEntityCount\": 0,\n"
            "  \"enabledEntityCount\": 0,\n"
            "  \"highRiskCount\": 0,\n"
            "  \"categoryCounts\": {\n"
            "    \"Secrets\": 0,\n    \"Contact\": 0,\n    \"Personal\": 0,\n"
            "    \"Network\": 0,\n    \"Finance\": 0,\n    \"Custom\": 0\n"
            "  },\n"
            "  \"riskCounts\": {\n    \"high\": 0,\n    \"medium\": 0,\n    \"low\": 0\n  },\n"
            "  \"typeCounts\": {},\n"
            "  \"items\": []\n"
            "}");
  const std::string md = privacyReportToMarkdown(empty);
  const std::string tail =
      "| Type | Category | Risk | Enabled | Placeholder |\n"
      "| --- | --- | --- | --- | --- |\n"
      "| - | - | - | - | - |\n";
  // The sizes are unsigned, so without this check the subtraction below would wrap around for a
  // short text.
  ASSERT_GE(md.size(), tail.size());
  EXPECT_EQ(md.substr(md.size() - tail.size()), tail);
}

TEST(PrivacyReport, LetterPlaceholdersAreThoseCleanAndCopyInserts) {
  // Here the number counts per category letter, not per type: the email is [C_1] and the phone
  // [C_2], and the repeated email gets [C_1] again. The disabled password uses up no number, so
  // the API key is [S_1].
  const Settings letters{.readablePlaceholders = false};
  const PrivacyReport r = report(entities(), letters);
  std::vector<std::u16string> placeholders;
  for (const PrivacyReportItem& i : r.items) placeholders.push_back(i.placeholder.value_or(u"-"));
  EXPECT_EQ(placeholders,
            (std::vector<std::u16string>{u"-", u"[S_1]", u"[C_1]", u"[C_2]", u"[C_1]", u"[X_1]"}));

  const std::vector<Entity> list = entities();
  const RedactionResult cleaned = redactText(kText, list, letters);
  ASSERT_EQ(cleaned.redactedEntities.size(), 5u);
  for (const Entity& e : cleaned.redactedEntities) {
    // Looks the entity up by id, so the order of redactedEntities does not matter. The report
    // keeps the order of its input, so a position in list is also the position in r.items.
    const auto pos =
        std::find_if(list.begin(), list.end(), [&](const Entity& x) { return x.id == e.id; });
    EXPECT_EQ(r.items[pos - list.begin()].placeholder, e.placeholder);
  }
}

TEST(PrivacyReport, ConfidenceRoundsToTwoDecimals) {
  // 0.125 is exact in binary, so it is a true tie and must go up to 0.13; rounding half to even
  // would give 0.12. The double nearest to 0.945 lies just below it, so 0.94 is right.
  const std::vector<std::pair<double, double>> cases = {
      {0.98, 0.98},  {0.9, 0.9}, {1, 1},     {0.125, 0.13},  {0.375, 0.38},
      {0.945, 0.94}, {0.996, 1}, {0.004, 0}, {0.8649, 0.86},
  };
  for (const auto& [given, rounded] : cases) {
    std::vector<Entity> list = entities();
    list[0].confidence = given;
    EXPECT_EQ(report(list).items[0].confidence, rounded) << given;
  }
}

TEST(PrivacyReport, NeitherExportHoldsSourceText) {
  const std::u16string text =
      u"Zanzibar notes: password = 'Quokka-77x' for grace@example.org from 10.1.2.3, "
      u"see https://example.com/cb?token=Wombat9876&utm=1 Project Falcon";
  const CustomRule rule{u"rule-1", u"Codename", u"Project Falcon", RuleMode::Keyword, u"CUSTOM"};
  std::vector<Entity> found = scanText(text, Profile::Developer, {rule});
  ASSERT_GE(found.size(), 5u);
  // A disabled entity stays in the report as an item, so its value has to be kept out as well.
  found[1].enabled = false;
  const PrivacyReport r = buildPrivacyReport({text, Profile::Developer, found, {}});
  const std::string json = privacyReportToJson(r);
  const std::string md = privacyReportToMarkdown(r);
  for (const Entity& e : found) {
    const std::string value = utf16ToUtf8(e.value);
    EXPECT_EQ(json.find(value), std::string::npos) << value;
    EXPECT_EQ(md.find(value), std::string::npos) << value;
  }
  // The loop above looks for whole values. These words catch text around the detections, or a part
  // of a longer value.
  for (const char* word : {"Zanzibar", "notes", "example.com", "utm"}) {
    EXPECT_EQ(json.find(word), std::string::npos) << word;
    EXPECT_EQ(md.find(word), std::string::npos) << word;
  }
  const Json parsed = Json::parse(json);
  for (const auto& itemJson : parsed["items"]) {
    std::vector<std::string> keys;
    for (const auto& [key, v] : itemJson.items()) keys.push_back(key);
    // Only items with a placeholder have this key, so it is taken out before comparing. Any other
    // extra key, such as a value or an offset, fails the test, and so does a changed order.
    keys.erase(std::remove(keys.begin(), keys.end(), "placeholder"), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "category", "label", "risk", "confidence",
                                              "enabled"}));
  }
}

}  // namespace
}  // namespace qq
