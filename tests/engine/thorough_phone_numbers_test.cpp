#include <gtest/gtest.h>

#include <thread>

#include "engine/scan.h"
#include "engine/thorough/phone_numbers.h"
#include "engine/thorough/phone_wechat_ids.h"
#include "test_text.h"

namespace qq {
namespace {

using test::u8;

const std::vector<std::string> kRegions = {"GB", "CN", "US"};

std::vector<std::u16string> phoneValues(std::u16string_view text,
                                        const std::vector<std::string>& regions = kRegions) {
  std::vector<std::u16string> out;
  for (const auto& e : findPhoneNumbers(text, regions)) {
    EXPECT_EQ(e.detectorId, u"phone-number");
    EXPECT_EQ(e.type, u"PHONE");
    EXPECT_EQ(text.substr(e.start, e.end - e.start), e.value);
    out.push_back(e.value);
  }
  return out;
}

TEST(ThoroughPhoneNumbers, FindsNationalAndInternationalForms) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"Call me at (650) 253-0000 tomorrow.", u"(650) 253-0000"},
      {u"US office: +1 650-253-0000.", u"+1 650-253-0000"},
      {u"Office 650.253.0000", u"650.253.0000"},
      {u"London: 020 7946 0958", u"020 7946 0958"},
      {u"Ring +44 20 7946 0958 ext. 12 after lunch", u"+44 20 7946 0958 ext. 12"},
      {u"Desk (650) 253-0000 x123.", u"(650) 253-0000 x123"},
      {u"Paris: +33 1 42 68 53 00", u"+33 1 42 68 53 00"},
      {u"Tel:+44 20 7946 0958", u"+44 20 7946 0958"},
      {u"phone=6502530000&name=x", u"6502530000"},
      {u"Berlin +49 30 901820", u"+49 30 901820"},
      {u"手机：138 0013 8000，谢谢", u"138 0013 8000"},
      {u"电话：010-6552 9988", u"010-6552 9988"},
      {u"国际 +86 138-0013-8000", u"+86 138-0013-8000"},
      {u"全角 ＋８６ １３８ ００１３ ８０００ 结束", u"＋８６ １３８ ００１３ ８０００"},
      {u"座机（０１０）６５５２９９８８", u"（０１０）６５５２９９８８"},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(phoneValues(text), std::vector<std::u16string>{value}) << u8(text);
}

TEST(ThoroughPhoneNumbers, SpansCountUtf16UnitsAfterCjkAndSurrogatePairs) {
  const std::u16string text = u"联系😀𝒳 电话 +44 20 7946 0958";
  const auto hits = findPhoneNumbers(text, kRegions);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].start, text.find(u"+44"));
  EXPECT_EQ(hits[0].end, text.size());
}

TEST(ThoroughPhoneNumbers, RegionsDecideNationalNumbers) {
  EXPECT_EQ(phoneValues(u"Call 020 7946 0958", {"US", "GB"}),
            std::vector<std::u16string>{u"020 7946 0958"});
  // Other regions read a national number only when its writing shows the region: a trunk
  // prefix where the region has one, else a cue.
  const std::pair<std::u16string, std::u16string> others[] = {
      {u"Stuttgart | 0711 5550 1893 | mail", u"0711 5550 1893"},
      {u"Referee: Dr Glen Whitaker (08) 9555 0128", u"(08) 9555 0128"},
      {u"電話：02-2758-3316、0933-120-457", u"02-2758-3316"},
      {u"Emergency contact: 9155 5083", u"9155 5083"},
      {u"Seen 1592048836 twice", u""},
      {u"São Paulo - SP, 01304-001, Brasil", u""},
  };
  for (const auto& [text, value] : others) {
    const auto found = phoneValues(text, {"US"});
    if (value.empty())
      EXPECT_EQ(found, std::vector<std::u16string>{}) << u8(text);
    else
      EXPECT_TRUE(!found.empty() && found.front() == value) << u8(text);
  }
  // With a country code the region does not matter.
  EXPECT_EQ(phoneValues(u"Call +44 20 7946 0958", {"CN"}),
            std::vector<std::u16string>{u"+44 20 7946 0958"});
}

TEST(ThoroughPhoneNumbers, LeavesOtherNumbersAlone) {
  const std::u16string texts[] = {
      u"Due 2024-05-01 and 05/01/2024 or 01.05.2024.",
      u"Tel: worked in Leeds 2012-2020, then Oslo 2019 – 2024 and 2021/2023.",
      u"Logged at 10:30:45.123456 on 2024/05/01",
      u"Server 192.168.100.200 answered.",
      u"Upgrade to v2.10.4567890 now, version 12.3.4567890",
      u"ID 110101199003077715 on file",
      u"Card 4111 1111 1111 1111 on file, also 4111111111111111",
      u"Order #6502530000 shipped; invoice 6502530000; ref: 2025550123",
      u"uuid 123e4567-e89b-12d3-a456-426614174000",
      u"commit a3f5c2e6502530000b9 and id_6502530000",
      u"Timestamp 1714521600123 and 1714521600",
      u"Total 1234567 units",
  };
  for (const auto& text : texts)
    EXPECT_EQ(phoneValues(text), std::vector<std::u16string>{}) << u8(text);
}

TEST(ThoroughPhoneNumbers, ACueAdmitsPossibleNumbers) {
  // No US area code starts with 1, so this number is possible but not valid.
  EXPECT_EQ(phoneValues(u"Tel: (123) 456-7890", {"US"}),
            std::vector<std::u16string>{u"(123) 456-7890"});
  EXPECT_EQ(phoneValues(u"Mobile (123) 456-7890", {"US"}),
            std::vector<std::u16string>{u"(123) 456-7890"});
  EXPECT_EQ(phoneValues(u"Seen (123) 456-7890", {"US"}), std::vector<std::u16string>{});
}

TEST(ThoroughPhoneNumbers, SafeFromTwoThreads) {
  const std::u16string text = u"Ring +44 20 7946 0958 or (650) 253-0000 or 138 0013 8000.";
  auto run = [&] {
    for (int i = 0; i < 50; ++i) EXPECT_EQ(findPhoneNumbers(text, kRegions).size(), 3u);
  };
  std::thread a(run);
  std::thread b(run);
  a.join();
  b.join();
}

TEST(ThoroughPhoneNumbers, ScanReportsAUsNumberOnce) {
  const std::u16string text = u"Reach me on (650) 253-0000 or +44 20 7946 0958.";
  ScanOptions options;
  options.thorough = true;
  options.phoneRegions = {"US"};
  std::vector<std::u16string> phones;
  for (const auto& e : scanText(text, Profile::General, {}, {}, options))
    if (e.type == u"PHONE") phones.push_back(e.value);
  EXPECT_EQ(phones, (std::vector<std::u16string>{u"(650) 253-0000", u"+44 20 7946 0958"}));
}

std::vector<std::u16string> scannedPhones(std::u16string_view text, bool thorough) {
  ScanOptions options;
  options.thorough = thorough;
  options.phoneRegions = {"CN", "US"};
  std::vector<std::u16string> phones;
  for (const auto& e : scanText(text, Profile::Developer, {}, {}, options))
    if (e.type == u"PHONE") phones.push_back(e.value);
  return phones;
}

TEST(ThoroughPhoneNumbers, DropsCatalogueHitsInMachineText) {
  const std::u16string machine[] = {
      u"heap-buffer-overflow on address 0x602000013043 at pc",
      u"#0 0x558962058765 in main",
      u"trace_id=a18bfc670bcdc9817c58069374979736 done",
      u"audit(1716736179:19): apparmor",
      u"{\"timestamp\": 1716736179, \"level\": \"info\"}",
      u"ts=1716736179 level=warn",
      u"limit > 4294967295.0 fails",
      u"[ 1007.503094] systemd[1]: Started",
  };
  for (const auto& text : machine)
    EXPECT_EQ(scannedPhones(text, true), std::vector<std::u16string>{}) << u8(text);
  // Without the thorough scan the catalogue reports what it always did.
  EXPECT_EQ(scannedPhones(machine[0], false), std::vector<std::u16string>{u"602000013043"});
  // Numbers written for people stay, also right after a label or a key.
  const std::pair<std::u16string, std::u16string> kept[] = {
      {u"Call (650) 253-0000 today", u"(650) 253-0000"},
      {u"phone=6502530000&name=x", u"6502530000"},
      {u"Tel:650-253-0000", u"650-253-0000"},
      {u"callback 6502530000.", u"6502530000"},
  };
  for (const auto& [text, value] : kept)
    EXPECT_EQ(scannedPhones(text, true), std::vector<std::u16string>{value}) << u8(text);
}

TEST(ThoroughWechatIds, FindsIdsAfterLooseCues) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"有意者加微信 mama_lily88 或 QQ", u"mama_lily88"},
      {u"加我微信吧：wxid_orange2077，备注一下", u"wxid_orange2077"},
      {u"对接人：小周（微信 zhou_dev_sh）", u"zhou_dev_sh"},
      {u"微信，chen-hui-0520，你加的时候说一下", u"chen-hui-0520"},
      {u"我的微信号是 abc_123456 哦", u"abc_123456"},
      {u"VX: tina2024shop 咨询", u"tina2024shop"},
      {u"v信 kevin_hz01", u"kevin_hz01"},
      {u"wx：zhangsan_99", u"zhangsan_99"},
      {u"wechat = \"zw_dev_2019\"", u"zw_dev_2019"},
      {u"微信号：lilyzhang", u"lilyzhang"},  // a plain word after an explicit separator
  };
  for (const auto& [text, value] : cases) {
    std::vector<std::u16string> found;
    for (const auto& e : findLooseWechatIds(text)) {
      EXPECT_EQ(e.detectorId, u"loose-wechat-id");
      EXPECT_EQ(e.type, u"WECHAT_ID");
      found.push_back(e.value);
    }
    EXPECT_EQ(found, std::vector<std::u16string>{value}) << u8(text);
  }
  const std::u16string misses[] = {
      u"wxid_lemon2077 without a cue",
      u"微信支付 checkout 已完成",               // a plain word after a loose cue
      u"微信 ab12",                              // too short
      u"微信 1234567890",                        // an id starts with a letter
      u"微信同号 13800138000",                   // the phone number is the id
      u"微信：\nnext_line_value",                // the cue ends its line
      u"微信 li_ming@example.com",               // an e-mail address
      u"kwx abc_123456 and vxlan eth_0001 set",  // Latin cues are whole words
      u"微信里说了很多很多的话。abc_123456",     // a sentence end
  };
  for (const auto& text : misses) EXPECT_TRUE(findLooseWechatIds(text).empty()) << u8(text);
}

}  // namespace
}  // namespace qq
