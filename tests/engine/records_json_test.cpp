#include "engine/records_json.h"

#include <gtest/gtest.h>

namespace qq {
namespace {

// A malformed record names its first faulty member, so a file's author can find it.
TEST(RecordsJson, MalformedRecordNamesTheFirstFaultyMember) {
  const struct {
    const char* json;
    std::u16string message;
  } cases[] = {
      {R"([1])", u"expected an object"},
      {R"({"id":"r","pattern":"x"})", u"missing \"name\""},
      {R"({"id":7})", u"\"id\" must be a string"},
      {R"({"id":"r","name":"n","pattern":"p","mode":"regex","type":"CUSTOM",)"
       R"("caseSensitive":"yes","enabled":true})",
       u"\"caseSensitive\" must be a boolean"},
  };
  for (const auto& c : cases) {
    const Result<CustomRule> rule = customRuleFromJson(Json::parse(c.json));
    ASSERT_FALSE(rule.ok()) << c.json;
    EXPECT_EQ(rule.error(), (Error{ErrorKind::Invalid, c.message})) << c.json;
  }
  const Result<ManualMark> mark =
      manualMarkFromJson(Json::parse(R"({"id":"m","start":1.5,"end":3,"type":"EMAIL"})"));
  ASSERT_FALSE(mark.ok());
  EXPECT_EQ(mark.message(), u"\"start\" must be an integer");
}

TEST(RecordsJson, WellFormedRecordsRoundTrip) {
  const CustomRule rule{u"r", u"n", u"p+", RuleMode::Regex, u"CUSTOM", true, false};
  const Result<CustomRule> read = customRuleFromJson(toJson(rule));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), rule);
  const MappingEntry entry{u"[EMAIL_1]", u"a@example.com", u"EMAIL", u"Email"};
  const Result<MappingEntry> mapped = mappingEntryFromJson(toJson(entry));
  ASSERT_TRUE(mapped.ok());
  EXPECT_EQ(mapped.value(), entry);
}

}  // namespace
}  // namespace qq

namespace qq {
namespace {

// The list written entity by entity reads exactly as the whole tree dumped at once.
TEST(RecordsJson, PiecewiseEntityListMatchesTheWholeDump) {
  Entity plain;
  plain.id = u"a";
  plain.value = u"line one\nline \"two\"\t中文";
  plain.confidence = 0.9;
  Entity redacted = plain;
  redacted.id = u"b";
  redacted.placeholder = u"[EMAIL_1]";
  redacted.enabled = false;
  // Every character JSON escapes, one it leaves alone (DEL), a lone surrogate, and numbers
  // that print in several forms.
  Entity awkward = plain;
  awkward.value = std::u16string(u"\\ \b\f\r \x01\x1F\x7F 😀 ") + char16_t{0xD800};
  awkward.label = u"\"quoted\"";
  awkward.start = 4'000'000'123;
  awkward.confidence = 0.123456789;
  Entity whole = plain;
  whole.confidence = 1;
  whole.category = Category::Secrets;
  whole.risk = Risk::High;
  whole.source = EntitySource::Custom;
  std::vector<Entity> many(3'000, plain);
  for (const std::vector<Entity>& list :
       {std::vector<Entity>{}, std::vector<Entity>{plain}, std::vector<Entity>{plain, redacted},
        std::vector<Entity>{awkward, whole}, many}) {
    std::string written;
    writePrettyJson(list, [&](std::string_view piece) { written += piece; });
    EXPECT_EQ(written, dumpPretty(toJsonArray(list)));
  }
}

}  // namespace
}  // namespace qq
