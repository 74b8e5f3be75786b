/*
 * Checks the backup file for custom rules in both directions: the exact text that is written, and
 * what is accepted, rebuilt or refused when it is read. Reading goes from the JSON syntax to the
 * outer format and then through the rules one by one, and the first problem refuses the whole file
 * with a message that numbers the rule from one. The tests of single rules call
 * validateImportedRule directly with a parsed value and the rule's number.
 */
#include "storage/rules_backup.h"

#include <gtest/gtest.h>

#include "engine/custom_rules.h"
#include "engine/utf.h"

namespace qq {
namespace {

// Leaves out caseSensitive and enabled, so it also stands for a rule that relies on their
// defaults.
constexpr std::string_view kValid =
    R"({"id":"rule-a","name":"Acme","pattern":"acme","mode":"keyword","type":"COMPANY"})";

std::u16string u16(std::string_view utf8) {
  return utf8ToUtf16(utf8);
}

// Gives a fixed text on success, so input that is accepted by mistake fails the comparison
// visibly.
std::u16string parseError(std::string_view text) {
  const auto parsed = parseRulesBackup(u16(text));
  return parsed.ok() ? u"(parsed)" : parsed.message();
}

TEST(RulesBackup, SerializesWithTwoSpaceIndentAndFixedMemberOrder) {
  CustomRule rule;
  rule.id = u"rule-1";
  rule.name = u"客户 Acme";
  // The pattern is \d+ itself; JSON doubles its backslash, and the C++ literal below doubles both
  // again.
  rule.pattern = u"\\d+";
  rule.mode = RuleMode::Regex;
  rule.type = u"CHINA_ID_CARD";
  rule.caseSensitive = true;
  EXPECT_EQ(serializeRulesBackup({rule}, u"2026-03-04T05:06:07.089Z"),
            u16("{\n"
                "  \"version\": 1,\n"
                "  \"exportedAt\": \"2026-03-04T05:06:07.089Z\",\n"
                "  \"rules\": [\n"
                "    {\n"
                "      \"id\": \"rule-1\",\n"
                "      \"name\": \"客户 Acme\",\n"
                "      \"pattern\": \"\\\\d+\",\n"
                "      \"mode\": \"regex\",\n"
                "      \"type\": \"CHINA_ID_CARD\",\n"
                "      \"caseSensitive\": true,\n"
                "      \"enabled\": true\n"
                "    }\n"
                "  ]\n"
                "}"));
  // An empty list stays on one line as [] and is not spread over two.
  EXPECT_EQ(serializeRulesBackup({}, u"2026-03-04T05:06:07.089Z"),
            u"{\n  \"version\": 1,\n  \"exportedAt\": \"2026-03-04T05:06:07.089Z\",\n"
            u"  \"rules\": []\n}");
}

TEST(RulesBackup, ExportedTimeIsIsoUtcWithMilliseconds) {
  const std::u16string text = serializeRulesBackup({});
  // 15 is the length of the searched text up to and including the opening quote, so the time
  // starts right behind it.
  const auto at = text.find(u"\"exportedAt\": \"") + 15;
  const std::u16string time = text.substr(at, text.find(u'"', at) - at);
  // Ten characters of date, T at 10, eight of time, the point at 19, three digits and Z at 23 make
  // 24.
  ASSERT_EQ(time.size(), 24u);
  EXPECT_EQ(time[10], u'T');
  EXPECT_EQ(time[19], u'.');
  EXPECT_EQ(time[23], u'Z');
}

TEST(RulesBackup, SerializedRulesParseBackFieldForField) {
  std::vector<CustomRule> rules(2);
  // The spaces around the keyword must survive, and the emoji in the next name takes two UTF-16
  // units.
  rules[0] = {u"rule-1", u"Name", u" keyword with spaces ", RuleMode::Keyword, u"CUSTOM",
              false,     false};
  rules[1] = {u"rule-2", u"😀 Regex", u"(ab)+\\s", RuleMode::Regex, u"MAC_ADDRESS", true, true};
  const auto parsed = parseRulesBackup(serializeRulesBackup(rules));
  ASSERT_TRUE(parsed.ok()) << utf16ToUtf8(parsed.message());
  EXPECT_EQ(parsed.value(), rules);
}

TEST(RulesBackup, AcceptsBareArraysAndVersionOneObjects) {
  const std::string rule(kValid);
  // The same rule twice, with the same id, still counts as two. The last text shows that the order
  // of members is free, that 1.0 passes as version 1 and that exportedAt may be of another type.
  for (const std::string& text :
       {"[" + rule + "," + rule + "]", R"({"version":1,"rules":[)" + rule + "," + rule + "]}",
        R"({"rules":[)" + rule + "," + rule + R"(],"version":1.0,"exportedAt":5})"}) {
    const auto parsed = parseRulesBackup(u16(text));
    ASSERT_TRUE(parsed.ok()) << text;
    EXPECT_EQ(parsed.value().size(), 2u);
  }
  const auto empty = parseRulesBackup(u16(R"({"version":1,"exportedAt":"x","rules":[]})"));
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.value().empty());
}

TEST(RulesBackup, RefusesWithTheFirstProblemAndNoRules) {
  const std::string ok(kValid);
  // Takes each value as raw JSON, quotes included, so that a case can also pass null or a number.
  const auto rule = [](std::string_view name, std::string_view pattern, std::string_view mode,
                       std::string_view type) {
    return R"({"name":)" + std::string(name) + R"(,"pattern":)" + std::string(pattern) +
           R"(,"mode":)" + std::string(mode) + R"(,"type":)" + std::string(type) + "}";
  };
  // A value that is neither object nor array is invalid, while an inner array passes for an object
  // without its fields. Mode and type must match exactly, so "Regex" and "email" are refused, and
  // a name of blanks counts as missing. Problems of the pattern itself come with the reason behind
  // the rule's number.
  const struct {
    std::string text;
    std::u16string message;
  } cases[] = {
      {R"({"version":2,"rules":[]})", u"Unsupported rules backup format"},
      {R"({"version":"1","rules":[]})", u"Unsupported rules backup format"},
      {R"({"version":1,"exportedAt":"x"})", u"Unsupported rules backup format"},
      {R"({"version":1,"rules":{}})", u"Unsupported rules backup format"},
      {"null", u"Unsupported rules backup format"},
      {"\"[]\"", u"Unsupported rules backup format"},
      {"[null]", u"Rule 1 is invalid"},
      {"[" + ok + ",7]", u"Rule 2 is invalid"},
      {"[" + ok + "," + ok + ",\"rule\"]", u"Rule 3 is invalid"},
      {"[[]]", u"Rule 1 is missing required fields"},
      {"[" + rule(R"("n")", R"("p")", R"("Regex")", R"("CUSTOM")") + "]",
       u"Rule 1 is missing required fields"},
      {"[" + rule(R"(" \t")", R"("p")", R"("regex")", R"("CUSTOM")") + "]",
       u"Rule 1 is missing required fields"},
      {"[" + rule(R"("n")", "null", R"("keyword")", R"("CUSTOM")") + "]",
       u"Rule 1 is missing required fields"},
      {"[" + rule("5", R"("p")", R"("keyword")", R"("CUSTOM")") + "]",
       u"Rule 1 is missing required fields"},
      {"[" + rule(R"("n")", R"("p")", R"("keyword")", R"("email")") + "]",
       u"Rule 1 is missing required fields"},
      {"[" + ok + "," + rule(R"("n")", R"("(a+)+")", R"("regex")", R"("CUSTOM")") + "," + ok + "]",
       u"Rule 2: Nested quantifiers are not allowed"},
      {"[" + rule(R"("n")", "\"" + std::string(241, 'a') + "\"", R"("regex")", R"("CUSTOM")") + "]",
       u"Rule 1: Regex must be 240 characters or less"},
  };
  for (const auto& c : cases) EXPECT_EQ(parseError(c.text), c.message) << c.text;
}

// The parser's message on one line, with its position and reason but never the text it read,
// which may be part of an original value.
TEST(RulesBackup, SyntaxErrorsGiveThePositionAndReasonOnOneLine) {
  EXPECT_EQ(parseError("{\"rules\": [\n"),
            u"parse error at line 2, column 1: syntax error while parsing value - unexpected end "
            u"of input; expected '[', '{', or a literal");
  EXPECT_EQ(parseError("[tru\n]"),
            u"parse error at line 2, column 0: syntax error while parsing value - invalid literal");
  // The bracket, the quote and 14 characters come first, so the control character stands in column
  // 17.
  EXPECT_EQ(parseError("[\"sk-live-secret\u0001\"]"),
            u"parse error at line 1, column 17: syntax error while parsing value - invalid string: "
            u"control character U+0001 (SOH) must be escaped to \\u0001");
  // The column is the end of the unexpected token: "x" with its quotes fills columns 28 to 30.
  EXPECT_EQ(parseError("{\"token\": \"sk-live-secret\" \"x\"}"),
            u"parse error at line 1, column 30: syntax error while parsing object - unexpected "
            u"string literal; expected '}'");
}

TEST(RulesBackup, RegexThatDoesNotCompileCarriesTheCompilerMessage) {
  CustomRule rule{u"imported-1", u"n", u"(a", RuleMode::Regex, u"CUSTOM", false, true};
  const Status valid = validateRule(rule);
  ASSERT_FALSE(valid.ok());
  // The expected reason is taken from validateRule, so the test holds whatever wording the regex
  // compiler uses.
  EXPECT_EQ(parseError(R"([{"name":"n","pattern":"(a","mode":"regex","type":"CUSTOM"}])"),
            u"Rule 1: " + valid.message());
}

// The number 4 fills in for the empty id as imported-4. The name loses its surrounding spaces, the
// ideographic one included, while the pattern keeps them. The lone bracket is fine because a
// keyword is not compiled, the unknown note is dropped, and the text "false" is not empty and so
// counts as true.
TEST(RulesBackup, ImportedRuleIsRebuiltFromItsKnownMembers) {
  const auto built = validateImportedRule(
      Json::parse(R"({"id":"","name":"  Acme\u3000","pattern":"  ( ","mode":"keyword",)"
                  R"("type":"CHINA_ID_CARD","note":"dropped","caseSensitive":"false"})"),
      4);
  ASSERT_TRUE(built.ok());
  EXPECT_EQ(built.value(), (CustomRule{u"imported-4", u"Acme", u"  ( ", RuleMode::Keyword,
                                       u"CHINA_ID_CARD", true, true}));
  const auto kept = validateImportedRule(Json::parse(kValid), 1);
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(kept.value().id, u"rule-a");
}

// Case sensitivity follows JavaScript: zero, the empty string and null are false, while empty
// arrays and objects are true. A rule is disabled by false alone, so 0 or null leaves it enabled.
TEST(RulesBackup, CaseSensitiveIsTruthinessAndOnlyLiteralFalseDisables) {
  const struct {
    const char* member;  // JSON value, or null for a missing member
    bool caseSensitive;
    bool enabled;
  } cases[] = {
      {nullptr, false, true},    {"true", true, true},  {"false", false, false},
      {"\"false\"", true, true}, {"\"\"", false, true}, {"0", false, true},
      {"-0.0", false, true},     {"2", true, true},     {"null", false, true},
      {"[]", true, true},        {"{}", true, true},
  };
  for (const auto& c : cases) {
    std::string text(kValid);
    // Takes off the closing brace so that the two members can be appended, both with the same
    // value; the brace is put back afterwards.
    text.pop_back();
    if (c.member)
      text += std::string(",\"caseSensitive\":") + c.member + ",\"enabled\":" + c.member;
    text += "}";
    const auto rule = validateImportedRule(Json::parse(text), 1);
    ASSERT_TRUE(rule.ok()) << text;
    EXPECT_EQ(rule.value().caseSensitive, c.caseSensitive) << text;
    EXPECT_EQ(rule.value().enabled, c.enabled) << text;
  }
}

}  // namespace
}  // namespace qq
