#include "engine/redaction.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/restore.h"
#include "engine/scan.h"
#include "test_text.h"

namespace qq {
namespace {

using test::u8;

Entity entity(std::u16string_view text, std::u16string_view value, std::size_t from,
              std::u16string type, Category category) {
  Entity e;
  e.start = text.find(value, from);
  e.end = e.start + value.size();
  e.value = std::u16string(value);
  e.type = type;
  e.category = category;
  e.label = type;
  e.id = makeEntityId(u"t", type, e.start, e.end, value);
  return e;
}

std::vector<std::string> placeholders(const RedactionResult& r) {
  std::vector<std::string> out;
  for (const auto& e : r.redactedEntities) out.push_back(u8(*e.placeholder));
  return out;
}

TEST(Redaction, WorkedExampleReadableAndByCategory) {
  const std::u16string text = u"a@x.io 555-0100 a@x.io Bearer tok";
  const std::vector<Entity> entities = {
      entity(text, u"a@x.io", 0, u"EMAIL", Category::Contact),
      entity(text, u"555-0100", 0, u"PHONE", Category::Contact),
      entity(text, u"a@x.io", 10, u"EMAIL", Category::Contact),
      entity(text, u"tok", 0, u"BEARER_TOKEN", Category::Secrets),
  };
  const auto readable = redactText(text, entities, Settings{});
  EXPECT_EQ(readable.cleanedText, u"[EMAIL_1] [PHONE_1] [EMAIL_1] Bearer [SECRET_1]");
  ASSERT_EQ(readable.mappings.size(), 3u);
  EXPECT_EQ(readable.mappings[0].placeholder, u"[EMAIL_1]");
  EXPECT_EQ(readable.mappings[2].originalValue, u"tok");
  Settings codes;
  codes.readablePlaceholders = false;
  EXPECT_EQ(placeholders(redactText(text, entities, codes)),
            (std::vector<std::string>{"[C_1]", "[C_2]", "[C_1]", "[S_1]"}));
}

TEST(Redaction, NumberingFollowsTextOrderAndSharedPrefixes) {
  const std::u16string text = u"b@x.io a@x.io Bearer t1 Basic t2 same same";
  std::vector<Entity> entities = {
      entity(text, u"a@x.io", 0, u"EMAIL", Category::Contact),
      entity(text, u"b@x.io", 0, u"EMAIL", Category::Contact),
      entity(text, u"t2", 0, u"SECRET", Category::Secrets),
      entity(text, u"t1", 0, u"BEARER_TOKEN", Category::Secrets),
      entity(text, u"same", 0, u"PERSON", Category::Personal),
      entity(text, u"same", 38, u"COMPANY", Category::Personal),
  };
  EXPECT_EQ(placeholders(redactText(text, entities, Settings{})),
            (std::vector<std::string>{"[EMAIL_1]", "[EMAIL_2]", "[SECRET_1]", "[SECRET_2]",
                                      "[PERSON_1]", "[COMPANY_1]"}));
}

TEST(Redaction, DisabledOverlappingAndAdjacentEntities) {
  const std::u16string text = u"abcdefgh";
  Entity off = entity(text, u"ab", 0, u"CUSTOM", Category::Custom);
  off.enabled = false;
  Entity first = entity(text, u"cde", 0, u"CUSTOM", Category::Custom);
  Entity inside = entity(text, u"defg", 0, u"EMAIL", Category::Contact);
  Entity adjacent = entity(text, u"fgh", 0, u"PHONE", Category::Contact);
  const auto r = redactText(text, {off, first, inside, adjacent}, Settings{});
  EXPECT_EQ(r.cleanedText, u"ab[CUSTOM_1][PHONE_1]");
  const auto byId = placeholdersById({off, first, inside, adjacent}, Settings{});
  EXPECT_FALSE(byId.contains(off.id));
  EXPECT_FALSE(byId.contains(inside.id));
  EXPECT_EQ(byId.at(adjacent.id), u"[PHONE_1]");
}

TEST(Redaction, NothingEnabledLeavesTextAndTenthValueHasNoLeadingZero) {
  Entity off = entity(u"abc", u"b", 0, u"EMAIL", Category::Contact);
  off.enabled = false;
  const auto unchanged = redactText(u"abc", {off}, Settings{});
  EXPECT_EQ(unchanged.cleanedText, u"abc");
  EXPECT_TRUE(unchanged.mappings.empty());
  std::u16string text;
  std::vector<Entity> emails;
  for (int i = 0; i < 10; ++i) {
    const std::u16string v = u"m" + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u"@x.io";
    emails.push_back(entity(text + v, v, text.size(), u"EMAIL", Category::Contact));
    text += v + u" ";
  }
  EXPECT_EQ(placeholders(redactText(text, emails, Settings{})).back(), "[EMAIL_10]");
}

TEST(Redaction, SampleTextPlaceholderOrder) {
  const std::u16string text = test::sampleText();
  const auto result = redactText(text, scanText(text, Profile::Developer, {}), Settings{});
  std::vector<std::string> order;
  for (const auto& m : result.mappings) order.push_back(u8(m.placeholder));
  EXPECT_EQ(order,
            (std::vector<std::string>{
                "[EMAIL_1]", "[PHONE_1]", "[JWT_1]", "[API_KEY_1]", "[DATABASE_URL_1]",
                "[API_KEY_2]", "[IP_ADDRESS_1]", "[HOST_1]", "[URL_PARAM_1]", "[URL_PARAM_2]",
                "[PERSON_1]", "[PHONE_2]", "[CHINA_ID_1]", "[ADDRESS_1]", "[BANK_CARD_1]",
                "[SOCIAL_CREDIT_CODE_1]", "[WECHAT_1]", "[QQ_1]", "[WECHAT_WORK_1]"}));
  EXPECT_EQ(restorePlaceholders(result.cleanedText, result.mappings), text);
  // Handing the list over instead of copying it changes nothing in the result, whether it comes
  // in text order (planned in place) or not, with entities switched off, overlapping ones, a
  // value found twice under two labels, and values taken by earlier messages.
  const std::vector<Entity> scanned = scanText(text, Profile::Developer, {});
  std::vector<Entity> reversed(scanned.rbegin(), scanned.rend());
  std::vector<Entity> mixed = scanned;
  for (std::size_t i = 0; i < mixed.size(); i += 3) mixed[i].enabled = false;
  Entity relabelled = scanned.front();
  relabelled.label = u"Work email";
  relabelled.start = text.size() - 1;
  relabelled.end = text.size();
  Entity covering = scanned.front();
  covering.end = scanned[1].end;
  mixed.insert(mixed.begin() + 1, covering);
  mixed.push_back(relabelled);
  std::vector<Entity> mixedInOrder = mixed;
  std::stable_sort(mixedInOrder.begin(), mixedInOrder.end(), [](const Entity& a, const Entity& b) {
    return a.start != b.start ? a.start < b.start : a.end > b.end;
  });
  const std::vector<MappingEntry> taken{{u"[EMAIL_4]", u"other@example.com", u"EMAIL", u"Email"},
                                        {u"[SECRET_7]", scanned[2].value, u"SECRET", u"Secret"}};
  for (const std::vector<Entity>& entities : {scanned, reversed, mixed, mixedInOrder}) {
    std::vector<Entity> handedOver = entities;
    const RedactionResult moved = redactText(text, std::move(handedOver), Settings{}, taken);
    const RedactionResult copied = redactText(text, entities, Settings{}, taken);
    EXPECT_EQ(moved.cleanedText, copied.cleanedText);
    EXPECT_EQ(moved.mappings, copied.mappings);
    EXPECT_EQ(moved.redactedEntities, copied.redactedEntities);
  }
}

std::vector<MappingEntry> mapping(
    std::initializer_list<std::pair<std::u16string, std::u16string>> rows) {
  std::vector<MappingEntry> out;
  for (const auto& [placeholder, value] : rows)
    out.push_back({placeholder, value, u"EMAIL", u"Email"});
  return out;
}

TEST(Restore, ReplacesExactPlaceholdersInOnePass) {
  const auto m = mapping({{u"[EMAIL_1]", u"a@x.io"}, {u"[EMAIL_10]", u"j@x.io"}});
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"[EMAIL_1] and [EMAIL_1]", u"a@x.io and a@x.io"},
      {u"[EMAIL_10] [EMAIL_1]", u"j@x.io a@x.io"},
      {u"[email_1] [ EMAIL_1 ] EMAIL_1 [EMAIL_2]", u"[email_1] [ EMAIL_1 ] EMAIL_1 [EMAIL_2]"},
      {u"no placeholders", u"no placeholders"},
      {u"", u""},
  };
  for (const auto& [reply, restored] : cases) EXPECT_EQ(restorePlaceholders(reply, m), restored);
  EXPECT_EQ(restorePlaceholders(u"[X_1]", {}), u"[X_1]");
  EXPECT_EQ(restorePlaceholders(u"[C_1]", mapping({{u"[C_1]", u"$& $1 \\"}})), u"$& $1 \\");
}

TEST(Restore, OriginalValuesThatContainPlaceholdersComeBackUnchanged) {
  // Sequential replacement would rewrite the "[EMAIL_2]" inside the first value.
  const auto m = mapping({{u"[EMAIL_1]", u"see [EMAIL_2]"}, {u"[EMAIL_2]", u"b@x.io"}});
  EXPECT_EQ(restorePlaceholders(u"[EMAIL_1] / [EMAIL_2]", m), u"see [EMAIL_2] / b@x.io");
  // At one position the longest placeholder wins; for duplicates the earliest entry.
  const auto overlapping = mapping({{u"[A", u"short"}, {u"[A_1]", u"long"}, {u"[A_1]", u"later"}});
  EXPECT_EQ(restorePlaceholders(u"[A_1] [A", overlapping), u"long short");
}

}  // namespace
}  // namespace qq
