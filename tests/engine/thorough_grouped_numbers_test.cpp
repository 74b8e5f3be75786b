/*
 * Checks the finder for card, identity and bank account numbers written in groups, using texts
 * that must give an exact list of detector ids and values. Near misses with a wrong check digit,
 * length or prefix must give an empty list. The final test runs a whole thorough scan, where the
 * grouped value has to come through in one piece.
 */
#include <gtest/gtest.h>

#include "detector_hits.h"
#include "engine/scan.h"
#include "engine/thorough/grouped_numbers.h"
#include "test_text.h"

namespace qq {
namespace {

using test::Hit;
using test::hitsOf;
using test::u8;

// Passes the same text to the finder and to hitsOf, so the hits can be compared with the id and
// value pairs in the tables.
std::vector<Hit> grouped(std::u16string_view text) {
  return hitsOf(text, findGroupedNumbers(text));
}

// Each text must give exactly one hit, with its separators kept and neighbours left out, such as
// the expiry date or the 123 after a card number.
TEST(ThoroughGroupedNumbers, FindsCheckedNumbersInGroups) {
  const std::pair<std::u16string, Hit> cases[] = {
      {u"Visa 4111 1111 1111 1111 exp 12/27", {u"grouped-credit-card", u"4111 1111 1111 1111"}},
      {u"amex: 3782 822463 10005.", {u"grouped-credit-card", u"3782 822463 10005"}},
      {u"MC 5500-0000-0000-0004", {u"grouped-credit-card", u"5500-0000-0000-0004"}},
      {u"dots 4111.1111.1111.1111!", {u"grouped-credit-card", u"4111.1111.1111.1111"}},
      {u"4111 1111 1111 1111 123 is the CVV", {u"grouped-credit-card", u"4111 1111 1111 1111"}},
      {u"银联6222 0212 3456 7890 128。", {u"grouped-unionpay-card", u"6222 0212 3456 7890 128"}},
      // UnionPay numbers need not pass Luhn when a card word comes first.
      {u"卡号：6222 0212 3456 7890 127", {u"grouped-unionpay-card", u"6222 0212 3456 7890 127"}},
      // In one piece it is still a UnionPay bank card, not a generic credit card.
      {u"工资卡 6222021234567890128 已绑定", {u"unionpay-card", u"6222021234567890128"}},
      {u"身份证 110101 19900307 7715 ", {u"grouped-china-id-card", u"110101 19900307 7715"}},
      {u"ID 110101-1990-0307-7715", {u"grouped-china-id-card", u"110101-1990-0307-7715"}},
      {u"id 110105 19491231 002X", {u"grouped-china-id-card", u"110105 19491231 002X"}},
      {u"IBAN GB82 WEST 1234 5698 7654 32 please",
       {u"grouped-iban", u"GB82 WEST 1234 5698 7654 32"}},
      {u"Konto DE89 3704 0044 0532 0130 00.", {u"grouped-iban", u"DE89 3704 0044 0532 0130 00"}},
  };
  for (const auto& [text, hit] : cases) EXPECT_EQ(grouped(text), std::vector<Hit>{hit}) << u8(text);
}

// Many rows change a valid number slightly. The Luhn sum of 4111 1111 1111 1111 is 30, and a final
// 2 makes it 31, no longer a multiple of ten. For 110101 19900307 771 the weighted sum is 238,
// which leaves 7 when divided by 11 and calls for a final 5, not 6. A GB IBAN has 22 characters,
// and the long row has 24.
TEST(ThoroughGroupedNumbers, LeavesOtherNumbersAlone) {
  const std::u16string texts[] = {
      u"4111111111111111 is written without groups",
      u"4111 1111 1111 1112 fails Luhn",
      u"6222 0212 3456 7890 127 fails Luhn without a card word",
      u"order 6222021234567890127 fails Luhn without a card word",
      u"1234 5678 9012 3456 has no card prefix",
      u"0000 0000 0000 0000",
      u"110101 19900307 7716 has a wrong check character",
      u"GB82 WEST 1234 5698 7654 33 has wrong check digits",
      u"GB82 WEST 1234 5698 7654 3210 is too long for GB",
      u"Call +44 20 7946 0958 or 0086 138 0013 8000",
      u"Dates 2024-05-01 2024-06-01 and 10.0.0.1 192.168.1.1",
      u"uuid 123e4567-e89b-12d3-a456-426614174000",
  };
  for (const auto& text : texts) EXPECT_EQ(grouped(text), std::vector<Hit>{}) << u8(text);
}

// The 7 after the hyphen is followed by a space, and must not be drawn into the card number behind
// it. A comma likewise parts two cards, which are reported in text order.
TEST(ThoroughGroupedNumbers, ASecondSeparatorStartsANewSequence) {
  EXPECT_EQ(grouped(u"ref-7 4111 1111 1111 1111"),
            (std::vector<Hit>{{u"grouped-credit-card", u"4111 1111 1111 1111"}}));
  EXPECT_EQ(grouped(u"4111 1111 1111 1111, 5500 0000 0000 0004"),
            (std::vector<Hit>{{u"grouped-credit-card", u"4111 1111 1111 1111"},
                              {u"grouped-credit-card", u"5500 0000 0000 0004"}}));
}

TEST(ThoroughGroupedNumbers, ScanKeepsTheWholeGroupedIban) {
  ScanOptions options;
  options.thorough = true;
  const std::u16string text = u"Pay to GB82 WEST 1234 5698 7654 32 by Friday.";
  std::vector<std::u16string> ibans;
  // Filtering by type instead of detector id means that an IBAN hit from any other detector, such
  // as a shorter piece of this number, would also fail the test.
  for (const auto& e : scanText(text, Profile::General, {}, {}, options))
    if (e.type == u"IBAN") ibans.push_back(e.value);
  EXPECT_EQ(ibans, std::vector<std::u16string>{u"GB82 WEST 1234 5698 7654 32"});
}

}  // namespace
}  // namespace qq
