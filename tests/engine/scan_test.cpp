#include "engine/scan.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/detectors.h"
#include "test_text.h"

namespace qq {
namespace {

using test::u8;

std::vector<std::string> values(const std::vector<Entity>& entities, std::u16string_view type) {
  std::vector<std::string> out;
  for (const auto& e : entities)
    if (e.type == type) out.push_back(u8(e.value));
  return out;
}

Entity candidate(std::size_t start, std::size_t end, Risk risk, double confidence,
                 std::u16string id) {
  Entity e;
  e.id = std::move(id);
  e.start = start;
  e.end = end;
  e.risk = risk;
  e.confidence = confidence;
  e.value = std::u16string(end - start, u'x');
  return e;
}

TEST(EntityIds, HashAndIdMatchTheWorkedExamples) {
  EXPECT_EQ(hashText(u"abc"), u"22ci");
  EXPECT_EQ(hashText(u"abcdefg"), u"jy70d8");
  EXPECT_EQ(hashText(u""), u"0");
  EXPECT_EQ(makeEntityId(u"ipv4", u"IP_ADDRESS", 5, 13, u"10.0.0.1"),
            u"ipv4:IP_ADDRESS:5:13:8gkc6e");
}

TEST(RiskAdjustment, RaisesOnlyPrivateAndLoopbackAddresses) {
  const std::pair<std::u16string, Risk> cases[] = {
      {u"172.15.0.1", Risk::Medium}, {u"172.16.0.1", Risk::High},  {u"172.31.255.255", Risk::High},
      {u"172.32.0.1", Risk::Medium}, {u"127.0.0.1", Risk::High},   {u"100.1.1.1", Risk::Medium},
      {u"10.0.0.1", Risk::High},     {u"192.168.1.1", Risk::High}, {u"192.169.1.1", Risk::Medium},
  };
  for (const auto& [ip, risk] : cases)
    EXPECT_EQ(adjustRisk(u"IP_ADDRESS", ip, Risk::Medium), risk) << u8(ip);
  EXPECT_EQ(adjustRisk(u"CUSTOM", u"10.0.0.1", Risk::Medium), Risk::Medium);
}

TEST(TitleCase, SplitsAtUnderscores) {
  EXPECT_EQ(titleCaseType(u"CHINA_ID_CARD"), u"China Id Card");
  EXPECT_EQ(titleCaseType(u"IP_ADDRESS"), u"Ip Address");
  EXPECT_EQ(titleCaseType(u"CUSTOM"), u"Custom");
}

TEST(Overlaps, PriorityIsRiskThenConfidenceThenLengthThenCollectionOrder) {
  auto kept = [](std::vector<Entity> c) {
    std::vector<std::u16string> ids;
    for (auto& e : resolveOverlaps(std::move(c))) ids.push_back(e.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  EXPECT_EQ(
      kept({candidate(0, 5, Risk::Medium, 0.99, u"a"), candidate(0, 5, Risk::High, 0.5, u"b")}),
      std::vector<std::u16string>{u"b"});
  EXPECT_EQ(kept({candidate(0, 5, Risk::High, 0.9, u"a"), candidate(0, 5, Risk::High, 0.95, u"b")}),
            std::vector<std::u16string>{u"b"});
  EXPECT_EQ(kept({candidate(0, 5, Risk::High, 0.9, u"a"), candidate(0, 6, Risk::High, 0.9, u"b")}),
            std::vector<std::u16string>{u"b"});
  EXPECT_EQ(kept({candidate(0, 5, Risk::High, 0.9, u"a"), candidate(0, 5, Risk::High, 0.9, u"b")}),
            std::vector<std::u16string>{u"a"});
  EXPECT_EQ(kept({candidate(0, 5, Risk::High, 0.9, u"a"), candidate(5, 9, Risk::High, 0.9, u"b")}),
            (std::vector<std::u16string>{u"a", u"b"}));
  // A kept span in the middle blocks candidates reaching into it from either side.
  EXPECT_EQ(kept({candidate(4, 6, Risk::High, 0.9, u"m"), candidate(0, 5, Risk::Medium, 0.9, u"l"),
                  candidate(5, 9, Risk::Medium, 0.9, u"r"), candidate(6, 8, Risk::Low, 0.9, u"z")}),
            (std::vector<std::u16string>{u"m", u"z"}));
}

TEST(Scan, EmptyAndBlankTextsYieldNothing) {
  EXPECT_TRUE(scanText(u"", Profile::Developer, {}).empty());
  EXPECT_TRUE(scanText(u" \n\t\u3000 ", Profile::Developer, {}).empty());
  const auto rows = summarizeCategories({});
  ASSERT_EQ(rows.size(), 6u);
  for (const auto& row : rows) EXPECT_EQ(row.count + row.enabled, 0);
}

TEST(Scan, SampleTextGivesTheDocumentedDetections) {
  const std::u16string text = test::sampleText();
  const auto entities = scanText(text, Profile::Developer, {});
  ASSERT_EQ(entities.size(), 19u);
  std::map<Category, int> perCategory;
  int high = 0;
  for (const auto& e : entities) {
    EXPECT_TRUE(e.enabled) << u8(e.id);
    ++perCategory[e.category];
    if (e.risk == Risk::High) ++high;
    EXPECT_EQ(text.substr(e.start, e.end - e.start), e.value);
  }
  EXPECT_EQ(high, 10);
  EXPECT_EQ(perCategory[Category::Secrets], 6);
  EXPECT_EQ(perCategory[Category::Contact], 6);
  EXPECT_EQ(perCategory[Category::Personal], 4);
  EXPECT_EQ(perCategory[Category::Network], 2);
  EXPECT_EQ(perCategory[Category::Finance], 1);
  EXPECT_EQ(values(entities, u"URL_PARAM"),
            (std::vector<std::string>{"amber-forest-12345", "silver-harbour-12345"}));
  EXPECT_EQ(values(entities, u"API_KEY"),
            (std::vector<std::string>{"sk-proj-a1b2c3d4e5f6g7h8i9j0k1l2m3n4",
                                      "sk_live_42AbCdEfGhIjKlMnOp1234567890"}));
  // Category order first, then offset.
  for (std::size_t i = 1; i < entities.size(); ++i) {
    const auto& a = entities[i - 1];
    const auto& b = entities[i];
    EXPECT_TRUE(categoryOrder(a.category) < categoryOrder(b.category) ||
                (a.category == b.category && a.start <= b.start));
  }
  EXPECT_EQ(scanText(text, Profile::Developer, {}), entities);
}

TEST(Scan, CaptureGroupStartsAtTheGroupNotAtAnEarlierCopyOfItsText) {
  // The secret repeats the keyword; the entity must cover the real value after "=".
  const std::u16string text = u"pwd=pwd=pwd=pwd=";
  const auto entities = scanText(text, Profile::Developer, {});
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(entities[0].start, 4u);
  EXPECT_EQ(entities[0].value, u"pwd=pwd=pwd=");
  const auto wechat = scanText(u"wechat:wechat", Profile::General, {});
  ASSERT_EQ(wechat.size(), 1u);
  EXPECT_EQ(wechat[0].start, 7u);
}

struct DetectorCase {
  const char* name;
  std::u16string text;
  Profile profile;
  std::u16string type;
  std::vector<std::string> expected;
};

TEST(Scan, DetectorEdgeCases) {
  const DetectorCase cases[] = {
      {"bearer with 16 characters",
       u"Authorization: Bearer abcdefghijklmnop",
       Profile::General,
       u"BEARER_TOKEN",
       {"abcdefghijklmnop"}},
      {"bearer with 15 characters",
       u"Authorization: Bearer abcdefghijklmno",
       Profile::General,
       u"BEARER_TOKEN",
       {}},
      {"password in single quotes",
       u"password = 'hunter22'",
       Profile::General,
       u"PASSWORD",
       {"hunter22"}},
      {"keyword inside a longer name",
       u"MY_API_KEY=abcdefghijkl",
       Profile::General,
       u"PASSWORD",
       {}},
      {"ideographic space after keyword",
       u"token\u3000=\u3000abcdefghij",
       Profile::General,
       u"PASSWORD",
       {"abcdefghij"}},
      {"WeCom keyword is not WeChat",
       u"企业微信：corp-wangfang",
       Profile::General,
       u"WECHAT_ID",
       {}},
      {"WeCom id",
       u"企业微信：corp-wangfang",
       Profile::General,
       u"WECHAT_WORK_ID",
       {"corp-wangfang"}},
      {"capitalised name keyword", u"Name: Jane Smith", Profile::General, u"PERSON", {}},
      {"lower-case name keyword", u"name: Jane Smith", Profile::General, u"PERSON", {"Jane Smith"}},
      {"no IPv4 in general", u"host 10.0.0.1", Profile::General, u"IP_ADDRESS", {}},
      {"IPv4 in developer", u"host 10.0.0.1", Profile::Developer, u"IP_ADDRESS", {"10.0.0.1"}},
      {"no AWS key in general", u"AKIAABCDEFGHIJKLMNOP", Profile::General, u"API_KEY", {}},
      {"AWS key in developer",
       u"AKIAABCDEFGHIJKLMNOP",
       Profile::Developer,
       u"API_KEY",
       {"AKIAABCDEFGHIJKLMNOP"}},
      {"Anthropic key reported as the earlier row",
       u"sk-ant-abcdefghijklmnopqrstuv",
       Profile::General,
       u"API_KEY",
       {"sk-ant-abcdefghijklmnopqrstuv"}},
      {"China ID beats credit code and card",
       u"id 11010519880615106X",
       Profile::General,
       u"CHINA_ID_CARD",
       {"11010519880615106X"}},
      {"QQ keyword is case-sensitive", u"Qq: 12345678", Profile::General, u"QQ_ID", {}},
      {"bank card after a keyword",
       u"卡号：6222 0212 3456 7894",
       Profile::General,
       u"BANK_CARD",
       {"6222 0212 3456 7894"}},
      {"address of seven characters", u"地址：北京市建国路8", Profile::General, u"ADDRESS", {}},
      {"email",
       u"mail JANE.smith@Example.COM now",
       Profile::General,
       u"EMAIL",
       {"JANE.smith@Example.COM"}},
      {"PEM block",
       u"x\n-----BEGIN RSA PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----\n",
       Profile::General,
       u"PRIVATE_KEY",
       {"-----BEGIN RSA PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(values(scanText(c.text, c.profile, {}), c.type), c.expected) << c.name;
}

TEST(Scan, RejectedValueIsNotRetriedShorter) {
  // 20 digits: the card pattern takes 19 and the check fails; nothing shorter is tried.
  EXPECT_TRUE(
      values(scanText(u"41111111111111111111", Profile::General, {}), u"CREDIT_CARD").empty());
}

TEST(UrlParameters, SensitiveValuesOnly) {
  const std::pair<std::u16string, std::vector<std::string>> cases[] = {
      {u"see https://x.io/a?token=abcd1234&utm_source=mail", {"abcd1234"}},
      {u"(https://x.io/a?token=abcd1234).", {"abcd1234"}},
      {u"https://x.io/a?token=true&pwd=None&secret=nul&auth=null", {}},
      {u"https://x.io/a?key=1234567&sid=12345678&sig=abcdefgh", {"12345678", "abcdefgh"}},
      {u"https://x.io/a?x=1#token=abcdefgh", {}},
      {u"https://x.io/a?Access-Token=abcd&ACCESS%20TOKEN=efgh&access+token=ijkl&session.id=mnop",
       {"abcd", "efgh", "ijkl", "mnop"}},
      {u"https://x.io/a?%E0%A4%A=abcdefgh&token", {}},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<std::string> got;
    for (const auto& e : detectUrlParameters(text)) {
      EXPECT_EQ(text.substr(e.start, e.end - e.start), e.value);
      got.push_back(u8(e.value));
    }
    EXPECT_EQ(got, expected) << u8(text);
  }
  EXPECT_EQ(normalizeParamName(u"ACCESS%20TOKEN"), u"access_token");
  EXPECT_EQ(normalizeParamName(u"session.id"), u"session_id");
  EXPECT_EQ(normalizeParamName(u"bad%zz+name"), u"bad%zz+name");
}

TEST(UrlParameters, RunInBothProfilesAndBeatTheWholeUrl) {
  const std::u16string text = u"https://x.io/reset?token=abcd1234&utm=1";
  for (Profile p : {Profile::General, Profile::Developer}) {
    const auto entities = scanText(text, p, {});
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].type, u"URL_PARAM");
  }
}

TEST(Catalogue, HasTheDocumentedShape) {
  const auto& all = builtInDetectors();
  ASSERT_EQ(all.size(), 33u);
  int general = 0, developer = 0;
  for (const auto& d : all) {
    EXPECT_TRUE(d.regex().ok()) << u8(d.id) << ": " << u8(d.regex().error());
    general += d.runsIn(Profile::General);
    developer += d.runsIn(Profile::Developer);
  }
  EXPECT_EQ(general, 24);
  EXPECT_EQ(developer, 31);
  EXPECT_EQ(all.front().id, u"private-key-block");
  EXPECT_EQ(all.back().id, u"named-company");
}

}  // namespace
}  // namespace qq
