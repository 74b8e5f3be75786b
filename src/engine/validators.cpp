/*
 * Decides whether a text passes the rules for one kind of number, name, address or account id. The
 * checks keep no state and answer false on empty input, except luhnValid, whose empty sum is 0 and
 * passes. Card and mobile checks drop everything but digits first, so separators do not matter,
 * whereas the identity number, credit code and account id checks hold every character to an
 * alphabet.
 */
#include "engine/validators.h"

#include <string>

namespace qq {

namespace {

bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

std::u16string digitsOnly(std::u16string_view value) {
  std::u16string d;
  for (char16_t c : value)
    if (isDigit(c)) d.push_back(c);
  return d;
}

// True for an empty view, because the loop that reads the front does not run.
bool allSame(std::u16string_view digits) {
  for (char16_t c : digits)
    if (c != digits.front()) return false;
  return true;
}

bool isCjk(char16_t c) {
  return c >= 0x4E00 && c <= 0x9FA5;
}

char16_t upper(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

bool cardDigitsValid(std::u16string_view value, std::size_t minDigits) {
  const std::u16string d = digitsOnly(value);
  if (d.size() < minDigits || d.size() > 19) return false;
  // One repeated digit can satisfy the checksum, as sixteen zeros do with a sum of 0, so such runs
  // are refused beforehand.
  if (d.size() >= 2 && allSame(d)) return false;
  return luhnValid(d);
}

bool endsWith(std::u16string_view s, std::u16string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

// Works from the right and doubles every second digit. For "18", 8 counts as it is and 1 becomes
// 2, which makes 10 and passes.
bool luhnValid(std::u16string_view digits) {
  int sum = 0;
  bool doubleIt = false;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (!isDigit(*it)) return false;
    int d = *it - u'0';
    if (doubleIt) {
      d *= 2;
      // Taking off 9 is the same as adding the two digits: 7 doubles to 14, and 14 - 9 = 5 = 1 +
      // 4.
      if (d > 9) d -= 9;
    }
    sum += d;
    doubleIt = !doubleIt;
  }
  return sum % 10 == 0;
}

// Takes eight digits, year first, without separators. "20000229" passes because 2000 divides by
// 400, while "19000229" fails.
bool isValidBirthDate(std::u16string_view s) {
  if (s.size() != 8) return false;
  for (char16_t c : s)
    if (!isDigit(c)) return false;
  auto num = [&](std::size_t from, std::size_t len) {
    int v = 0;
    for (std::size_t i = from; i < from + len; ++i) v = v * 10 + (s[i] - u'0');
    return v;
  };
  const int year = num(0, 4), month = num(4, 2), day = num(6, 2);
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int length = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= length;
}

bool isCreditCard(std::u16string_view value) {
  return cardDigitsValid(value, 13);
}

bool isBankCard(std::u16string_view value) {
  return cardDigitsValid(value, 16);
}

bool isChinaMobile(std::u16string_view value) {
  std::u16string d = digitsOnly(value);
  // The country code goes only when exactly 13 digits are there, so an 11-digit number is never
  // shortened.
  if (d.size() == 13 && d.starts_with(u"86")) d.erase(0, 2);
  return d.size() == 11 && d[0] == u'1' && d[1] >= u'3' && d[1] <= u'9';
}

// Expects 17 digits and a check character, which may be a lower-case x. The eight digits from
// index 6 must form a real date.
bool isChinaIdCard(std::u16string_view value) {
  if (value.size() != 18) return false;
  std::u16string v;
  for (char16_t c : value) v.push_back(upper(c));
  for (std::size_t i = 0; i < 17; ++i)
    if (!isDigit(v[i])) return false;
  if (!isDigit(v[17]) && v[17] != u'X') return false;
  if (!isValidBirthDate(std::u16string_view(v).substr(6, 8))) return false;
  static constexpr int kWeights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  int sum = 0;
  for (std::size_t i = 0; i < 17; ++i) sum += (v[i] - u'0') * kWeights[i];
  static constexpr char16_t kCheck[] = u"10X98765432";
  // The remainder picks the expected check character: a sum of 167 leaves 2, and index 2 holds X.
  return kCheck[sum % 11] == v[17];
}

bool isSocialCreditCode(std::u16string_view value) {
  // A character's position is its value, so A counts 10. I, O, S, V and Z are absent, and a code
  // containing one is refused.
  static constexpr std::u16string_view kAlphabet = u"0123456789ABCDEFGHJKLMNPQRTUWXY";
  static constexpr int kWeights[] = {1,  3,  9,  27, 19, 26, 16, 17, 20,
                                     29, 25, 13, 8,  24, 10, 30, 28};
  if (value.size() != 18) return false;
  int sum = 0;
  std::size_t last = 0;
  for (std::size_t i = 0; i < 18; ++i) {
    const std::size_t pos = kAlphabet.find(upper(value[i]));
    if (pos == std::u16string_view::npos) return false;
    if (i < 17)
      sum += static_cast<int>(pos) * kWeights[i];
    else
      last = pos;
  }
  // The outer remainder turns 31 into 0 when the sum divides evenly: a sum of 62 expects 0, a sum
  // of 64 expects 29.
  return static_cast<std::size_t>((31 - sum % 31) % 31) == last;
}

// Accepts two to eight CJK characters or middle dots, unless the text ends in a word such as those
// for company, hospital or phone, which mark a label or an organization.
bool isChineseName(std::u16string_view value) {
  if (value.size() < 2 || value.size() > 8) return false;
  for (char16_t c : value)
    if (!isCjk(c) && c != u'\u00B7') return false;
  static constexpr std::u16string_view kEndings[] = {u"公司", u"集团", u"学校",  u"医院",
                                                     u"银行", u"部门", u"地址",  u"电话",
                                                     u"手机", u"客户", u"候选人"};
  for (auto ending : kEndings)
    if (endsWith(value, ending)) return false;
  return true;
}

// For example, 北京市朝阳路1号 passes: it has the minimum of eight units, and 路 follows the unit 市.
bool isChineseAddress(std::u16string_view value) {
  if (value.size() < 8 || value.size() > 90) return false;
  static constexpr std::u16string_view kUnits[] = {u"省", u"市", u"自治区", u"区", u"县"};
  static constexpr std::u16string_view kMarkers[] = {u"路", u"街", u"巷",   u"号",   u"室", u"栋",
                                                     u"楼", u"村", u"小区", u"园区", u"镇", u"乡"};
  auto isLineEnd = [](char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
  };
  // An administrative unit, then a street-level marker later on the same line.
  for (std::size_t i = 0; i < value.size(); ++i) {
    for (auto unit : kUnits) {
      if (value.substr(i, unit.size()) != unit) continue;
      std::size_t lineEnd = i + unit.size();
      while (lineEnd < value.size() && !isLineEnd(value[lineEnd])) ++lineEnd;
      // The search begins after the unit, so a marker standing before it does not count.
      const std::u16string_view rest = value.substr(i + unit.size(), lineEnd - i - unit.size());
      for (auto marker : kMarkers)
        if (rest.find(marker) != std::u16string_view::npos) return true;
    }
  }
  return false;
}

bool isWechatId(std::u16string_view value) {
  if (value.size() < 6 || value.size() > 20) return false;
  auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
  if (!letter(value[0])) return false;
  for (char16_t c : value.substr(1))
    if (!letter(c) && !isDigit(c) && c != u'-' && c != u'_') return false;
  return true;
}

bool isQqId(std::u16string_view value) {
  // The length is tested first, so the first character exists when it is read.
  if (value.size() < 5 || value.size() > 12 || value[0] == u'0') return false;
  for (char16_t c : value)
    if (!isDigit(c)) return false;
  return true;
}

}  // namespace qq
