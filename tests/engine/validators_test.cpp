/*
 * Checks the validators one value at a time, with many values lying just on one side of a rule.
 * One table drives the functions that share a signature through a function pointer, and a second
 * test pins the calendar rules for birth dates. The validators are called directly on a value,
 * with no scan around them, so a failure here points at the rule itself.
 */
#include "engine/validators.h"

#include <gtest/gtest.h>

#include <string>

#include "test_text.h"

namespace qq {
namespace {

struct Case {
  // A plain function pointer lets one loop call each validator; a function added to the table must
  // take a std::u16string_view and return bool.
  bool (*check)(std::u16string_view);
  const char* name;
  // Owned by the row, so the view passed to the validator stays valid during the call.
  std::u16string value;
  bool expected;
};

TEST(Validators, AcceptAndRejectByTheirRules) {
  // In the Luhn sum of 4111111111111111, the doubled digits give 8 + 7 * 2 = 22 and the others 8,
  // together 30, which 10 divides. Ending in 2 makes it 31, so that row fails. All zeros sum to 0
  // and would pass, hence a rejection of their own. In "861381234567" only 10 digits remain after
  // 86, one short of a mobile number.
  const Case cases[] = {
      {isCreditCard, "visa test number", u"4111111111111111", true},
      {isCreditCard, "grouped with spaces", u"4111 1111 1111 1111", true},
      {isCreditCard, "grouped with hyphens", u"4111-1111-1111-1111", true},
      {isCreditCard, "all zeros pass Luhn yet are rejected", u"0000000000000000", false},
      {isCreditCard, "12 digits", u"411111111116", false},
      {isCreditCard, "13 digits can be a card", u"4222222222222", true},
      {isCreditCard, "20 digits", u"41111111111111111113", false},
      {isCreditCard, "Luhn failure", u"4111111111111112", false},
      {isBankCard, "15 digits too short for a bank card", u"378282246310005", false},
      {isBankCard, "16 digits in groups", u"6222 0212 3456 7894", true},
      {isChinaMobile, "+86 and groups", u"+86 138 1234 5678", true},
      {isChinaMobile, "plain", u"13812345678", true},
      {isChinaMobile, "second digit 2", u"12812345678", false},
      {isChinaMobile, "86 prefix but 12 digits", u"861381234567", false},
      {isChinaIdCard, "lower-case x check", u"11010519880615106x", true},
      {isChinaIdCard, "upper-case X check", u"11010519880615106X", true},
      {isChinaIdCard, "wrong check", u"110105198806151061", false},
      {isChinaIdCard, "31 April", u"110105198804311060", false},
      {isSocialCreditCode, "valid", u"91110105MA01R8K3TC", true},
      {isSocialCreditCode, "lower case of a valid code", u"91110105ma01r8k3tc", true},
      {isSocialCreditCode, "wrong check", u"91110105MA01R8K3TD", false},
      {isSocialCreditCode, "letter outside the alphabet", u"91110105MA01R8K3TI", false},
      {isChineseName, "two characters", u"王芳", true},
      {isChineseName, "with middle dot", u"阿依·古丽", true},
      {isChineseName, "ends with company", u"华为公司", false},
      {isChineseName, "ends with bank", u"招商银行", false},
      {isChineseName, "runs into telephone", u"王芳电话", false},
      {isChineseName, "one character", u"王", false},
      {isChineseAddress, "well formed", u"北京市朝阳区建国路88号", true},
      {isChineseAddress, "seven characters", u"北京市建国路8", false},
      {isChineseAddress, "marker only before the unit", u"建国路88号北京市朝阳", false},
      {isWechatId, "letter then 5", u"abc_12", true},
      {isWechatId, "starts with digit", u"1abcdef", false},
      {isWechatId, "21 characters", u"abcdefghijklmnopqrstu", false},
      {isQqId, "five digits", u"10001", true},
      {isQqId, "leading zero", u"01234", false},
      {isQqId, "13 digits", u"1234567890123", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.check(c.value), c.expected) << c.name;
}

TEST(Validators, BirthDatesFollowTheGregorianCalendar) {
  EXPECT_TRUE(isValidBirthDate(u"20000229"));
  EXPECT_TRUE(isValidBirthDate(u"20040229"));
  // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400
  // and has one, and 2004 is an ordinary leap year.
  EXPECT_FALSE(isValidBirthDate(u"19000229"));
  EXPECT_FALSE(isValidBirthDate(u"19990431"));
  EXPECT_FALSE(isValidBirthDate(u"19991301"));
  EXPECT_FALSE(isValidBirthDate(u"19990100"));
  // A year as late as 2099 still counts as valid.
  EXPECT_TRUE(isValidBirthDate(u"20991231"));
}

}  // namespace
}  // namespace qq
