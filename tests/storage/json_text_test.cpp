#include "storage/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qq {
namespace {

std::string nested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

std::string objectWithKeys(std::size_t count) {
  std::string text = "{";
  for (std::size_t i = 0; i < count; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  return text + "}";
}

// JSON from outside stops at the limits while it is parsed: a file of 100,000 brackets used to
// overflow the stack when its tree was copied, and 200,000 keys took quadratic time.
TEST(JsonText, NestingAndMemberCountsHaveLimits) {
  const struct {
    std::string text;
    bool ok;
    std::u16string message;
  } cases[] = {
      {nested(kMaxJsonDepth), true, u""},
      {nested(kMaxJsonDepth + 1), false, u"JSON nested more than 200 levels deep"},
      {nested(100'000), false, u"JSON nested more than 200 levels deep"},
      {"{\"a\":" + nested(kMaxJsonDepth) + "}", false, u"JSON nested more than 200 levels deep"},
      {objectWithKeys(kMaxJsonObjectKeys), true, u""},
      {objectWithKeys(kMaxJsonObjectKeys + 1), false, u"JSON object with more than 10,000 members"},
      {"[" + objectWithKeys(3) + "," + objectWithKeys(3) + "]", true, u""},
  };
  for (const auto& c : cases) {
    const Result<Json> parsed = parseJson(c.text);
    EXPECT_EQ(parsed.ok(), c.ok) << c.text.substr(0, 40);
    if (!c.ok) {
      EXPECT_EQ(parsed.message(), c.message);
      EXPECT_EQ(parsed.error().kind, ErrorKind::TooLarge);
    }
  }
  // A large array of small objects is no object with many members.
  std::string many = "[";
  for (int i = 0; i < 20'000; ++i) many += i ? ",{\"a\":1}" : "{\"a\":1}";
  EXPECT_TRUE(parseJson(many + "]").ok());
}

}  // namespace
}  // namespace qq
