/*
 * Scans text for alphanumeric groups joined by one repeated separator and reports those that check
 * out as an IBAN, a China ID number or a payment card. findGroupedNumbers cuts the text into
 * sequences, and examine walks along a sequence, trying an IBAN first if the separator is a space,
 * then the digit numbers. A run that stands alone goes to matchUngroupedUnionPay instead. The
 * matchers for grouped numbers return how many groups they used, so the walk can resume right
 * after a hit.
 */
#include "engine/thorough/grouped_numbers.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/thorough/ascii.h"
#include "engine/thorough/thorough_catalogue.h"
#include "engine/validators.h"

namespace qq {

namespace {

using ascii::isAlnum;
using ascii::isDigit;
using ascii::isUpper;

bool isSeparator(char16_t c) {
  return c == u' ' || c == u'-' || c == u'.';
}

// Half-open range [start, end) of offsets into the scanned text, so hits can be reported without
// searching for the digits again.
struct Group {
  std::size_t start;
  std::size_t end;
  std::size_t size() const { return end - start; }
};

// Digits only, or (for the last group of a China ID number) digits then a final X.
bool isDigitGroup(std::u16string_view text, const Group& g) {
  for (std::size_t i = g.start; i < g.end; ++i) {
    const char16_t c = text[i];
    if (isDigit(c)) continue;
    if ((c == u'X' || c == u'x') && i + 1 == g.end) continue;
    return false;
  }
  return true;
}

// Issuer prefixes and lengths of the card schemes in wide use.
bool plausibleCard(std::u16string_view d) {
  // Reads the first four digits unchecked, so d must have at least four; both callers make sure of
  // 13 or more before they get here.
  const std::size_t n = d.size();
  auto prefix = [&](std::size_t len) {
    int v = 0;
    for (std::size_t i = 0; i < len; ++i) v = v * 10 + (d[i] - u'0');
    return v;
  };
  const int p2 = prefix(2);
  const int p3 = prefix(3);
  const int p4 = prefix(4);
  if (d[0] == u'4') return n == 13 || n == 16 || n == 19;                            // Visa
  if ((p2 >= 51 && p2 <= 55) || (p4 >= 2221 && p4 <= 2720)) return n == 16;          // Mastercard
  if (p4 >= 2200 && p4 <= 2204) return n == 16;                                      // Mir
  if (p2 == 34 || p2 == 37) return n == 15;                                          // Amex
  if (p4 == 6011 || p2 == 65 || (p3 >= 644 && p3 <= 649)) return n >= 16;            // Discover
  if (p4 >= 3528 && p4 <= 3589) return n >= 16;                                      // JCB
  if ((p3 >= 300 && p3 <= 305) || p2 == 36 || p2 == 38 || p2 == 39) return n >= 14;  // Diners
  if (p2 == 62) return n >= 16;                                                      // UnionPay
  // No length test for this scheme: the callers' own limits, at most 19 digits, are the bound.
  return p2 == 50 || (p2 >= 56 && p2 <= 58) || p2 == 63 || p2 == 67;                 // Maestro
}

bool allSame(std::u16string_view d) {
  return d.find_first_not_of(d.front()) == std::u16string_view::npos;
}

// A card word shortly before `pos` on the same line.
bool cardCueBefore(std::u16string_view text, std::size_t pos) {
  constexpr std::size_t kReach = 24;
  std::size_t from = pos;
  while (from > 0 && pos - from < kReach && text[from - 1] != u'\n') --from;
  // The copy has its ASCII capitals lowered, so "CARD" and "Card" both meet the cue "card"; the
  // Chinese cues compare as they are.
  std::u16string context;
  for (std::size_t i = from; i < pos; ++i) {
    const char16_t c = text[i];
    context.push_back(isUpper(c) ? static_cast<char16_t>(c + 32) : c);
  }
  static constexpr std::array<std::u16string_view, 7> kCues = {
      u"卡号", u"银行卡", u"借记卡", u"储蓄卡", u"信用卡", u"card", u"账号"};
  for (auto cue : kCues)
    if (context.find(cue) != std::u16string::npos) return true;
  return false;
}

// Expected IBAN lengths by country.
int ibanLength(std::u16string_view country) {
  static constexpr std::array<std::pair<std::u16string_view, int>, 77> kLengths = {{
      {u"AD", 24}, {u"AE", 23}, {u"AL", 28}, {u"AT", 20}, {u"AZ", 28}, {u"BA", 20}, {u"BE", 16},
      {u"BG", 22}, {u"BH", 22}, {u"BR", 29}, {u"CH", 21}, {u"CR", 22}, {u"CY", 28}, {u"CZ", 24},
      {u"DE", 22}, {u"DK", 18}, {u"DO", 28}, {u"EE", 20}, {u"EG", 29}, {u"ES", 24}, {u"FI", 18},
      {u"FO", 18}, {u"FR", 27}, {u"GB", 22}, {u"GE", 22}, {u"GI", 23}, {u"GL", 18}, {u"GR", 27},
      {u"GT", 28}, {u"HR", 21}, {u"HU", 28}, {u"IE", 22}, {u"IL", 23}, {u"IQ", 23}, {u"IS", 26},
      {u"IT", 27}, {u"JO", 30}, {u"KW", 30}, {u"KZ", 20}, {u"LB", 28}, {u"LC", 32}, {u"LI", 21},
      {u"LT", 20}, {u"LU", 20}, {u"LV", 21}, {u"MC", 27}, {u"MD", 24}, {u"ME", 22}, {u"MK", 19},
      {u"MR", 27}, {u"MT", 31}, {u"MU", 30}, {u"NL", 18}, {u"NO", 15}, {u"PK", 24}, {u"PL", 28},
      {u"PS", 29}, {u"PT", 25}, {u"QA", 29}, {u"RO", 24}, {u"RS", 22}, {u"SA", 24}, {u"SC", 31},
      {u"SE", 24}, {u"SI", 19}, {u"SK", 24}, {u"SM", 27}, {u"ST", 25}, {u"SV", 28}, {u"TL", 23},
      {u"TN", 24}, {u"TR", 26}, {u"UA", 29}, {u"VA", 22}, {u"VG", 24}, {u"XK", 20}, {u"BY", 28},
  }};
  for (const auto& [code, length] : kLengths)
    if (code == country) return length;
  // Zero means the country is not listed, and matchIban then accepts a range of lengths.
  return 0;
}

// The mod 97 test: the first four characters are read last, letters count as A=10 to Z=35, and the
// remainder must be 1. Needs at least four characters, all digits or capitals. Reducing after each
// character keeps the int small: at most 96 * 100 + 35 = 9635.
bool ibanChecksumValid(std::u16string_view iban) {
  int remainder = 0;
  auto feed = [&](char16_t c) {
    if (isDigit(c)) {
      remainder = (remainder * 10 + (c - u'0')) % 97;
    } else {
      const int v = c - u'A' + 10;
      // A letter stands for two decimal digits, hence the factor 100 instead of 10.
      remainder = (remainder * 100 + v) % 97;
    }
  };
  for (char16_t c : iban.substr(4)) feed(c);
  for (char16_t c : iban.substr(0, 4)) feed(c);
  return remainder == 1;
}

// An IBAN whose country and check digits are the group at `first`, the rest in groups of four
// upper-case letters and digits; returns the number of groups used, or 0.
std::size_t matchIban(std::u16string_view text, const std::vector<Group>& groups,
                      std::size_t first) {
  const Group& head = groups[first];
  if (head.size() != 4 || !isUpper(text[head.start]) || !isUpper(text[head.start + 1]) ||
      !isDigit(text[head.start + 2]) || !isDigit(text[head.start + 3]))
    return 0;
  const int expected = ibanLength(text.substr(head.start, 2));
  std::u16string iban(text.substr(head.start, 4));
  // Holds the longest match so far, since a longer run of groups may check out too when the
  // country is not listed.
  std::size_t best = 0;
  for (std::size_t k = first + 1; k < groups.size(); ++k) {
    const Group& g = groups[k];
    if (g.size() > 4) break;
    bool upperAlnum = true;
    for (std::size_t i = g.start; i < g.end; ++i)
      upperAlnum = upperAlnum && (isDigit(text[i]) || isUpper(text[i]));
    if (!upperAlnum) break;
    iban.append(text.substr(g.start, g.size()));
    const bool lengthOk = expected != 0 ? iban.size() == static_cast<std::size_t>(expected)
                                        : iban.size() >= 15 && iban.size() <= 34;
    // A DE number has 22 characters: the head and four full groups make 20, and a last group of
    // two completes it. With first = 0 that is k = 5, so best becomes 6 groups.
    if (lengthOk && ibanChecksumValid(iban)) best = k - first + 1;
    // A group shorter than four can only be the last one, and 34 characters is the upper limit, so
    // nothing after this can belong to the number.
    if (g.size() < 4 || iban.size() >= 34) break;
  }
  return best;
}

// The card or China ID number in the digit groups starting at `first`, the longest that
// checks out; returns the number of groups used, or 0.
std::size_t matchDigits(std::u16string_view text, const std::vector<Group>& groups,
                        std::size_t first, std::vector<Entity>& hits) {
  std::u16string digits;
  std::size_t bestGroups = 0;
  std::u16string_view bestId;
  for (std::size_t k = first; k < groups.size(); ++k) {
    const Group& g = groups[k];
    // Sizes 3 to 8 admit cards in fours as well as an 18-character ID written as 6, 8 and 4.
    if (g.size() < 3 || g.size() > 8 || !isDigitGroup(text, g)) break;
    digits.append(text.substr(g.start, g.size()));
    if (digits.size() > 19) break;
    // One group is not a grouped number, and with at most eight digits it could not pass the tests
    // below.
    if (k == first) continue;
    const bool endsInX = digits.back() == u'X' || digits.back() == u'x';
    // Tested before the cards, and the continue keeps a valid ID from being relabelled as a card
    // at the same length.
    if (digits.size() == 18 && isChinaIdCard(digits)) {
      bestGroups = k - first + 1;
      bestId = u"grouped-china-id-card";
      continue;
    }
    if (endsInX || digits.size() < 13 || allSame(digits) || !plausibleCard(digits)) continue;
    const bool unionPay = digits.starts_with(u"62");
    // A 62 number that fails the Luhn check still counts if it has 16 digits or more and a card
    // word stands before its first group. The loop goes on after a hit: 16 digits in four groups
    // may grow to 19 with a fifth group of three, and the longer match then replaces the shorter.
    if (luhnValid(digits) ||
        (unionPay && digits.size() >= 16 && cardCueBefore(text, groups[first].start))) {
      bestGroups = k - first + 1;
      bestId = unionPay ? u"grouped-unionpay-card" : u"grouped-credit-card";
    }
  }
  if (bestGroups != 0)
    addThoroughHit(hits, text, bestId, groups[first].start, groups[first + bestGroups - 1].end);
  return bestGroups;
}

// A 62-prefixed number in one piece is a UnionPay bank card, which the catalogue would report
// as a generic credit card; it needs its check digit or a card word before it.
void matchUngroupedUnionPay(std::u16string_view text, const Group& g, std::vector<Entity>& hits) {
  const std::u16string_view digits = text.substr(g.start, g.size());
  if (digits.size() < 16 || digits.size() > 19 || !digits.starts_with(u"62")) return;
  // The digit test has to come first, because plausibleCard does arithmetic on the characters as
  // digits.
  if (!std::all_of(digits.begin(), digits.end(), isDigit) || !plausibleCard(digits)) return;
  if (luhnValid(digits) || cardCueBefore(text, g.start))
    addThoroughHit(hits, text, u"unionpay-card", g.start, g.end);
}

// Groups that start no number are skipped one at a time, so leading words do no harm. In "Card
// 4111 1111 1111 1111", k = 0 matches nothing, k = 1 uses four groups, and k moves on to 5.
void examine(std::u16string_view text, const std::vector<Group>& groups, char16_t separator,
             std::vector<Entity>& hits) {
  for (std::size_t k = 0; k < groups.size();) {
    std::size_t used = 0;
    if (separator == u' ') used = matchIban(text, groups, k);
    if (used != 0)
      addThoroughHit(hits, text, u"grouped-iban", groups[k].start, groups[k + used - 1].end);
    else
      used = matchDigits(text, groups, k, hits);
    k += used != 0 ? used : 1;
  }
}

}  // namespace

std::vector<Entity> findGroupedNumbers(std::u16string_view text) {
  std::vector<Entity> hits;
  std::vector<Group> groups;
  std::size_t i = 0;
  while (i < text.size()) {
    // Start only at the beginning of an alphanumeric run; otherwise the tail of a longer number
    // could be taken for a number of its own.
    if (!isAlnum(text[i]) || (i > 0 && isAlnum(text[i - 1]))) {
      ++i;
      continue;
    }
    // Alphanumeric groups joined by one and the same single separator.
    groups.clear();
    // Zero means that no separator has been chosen yet; the first one found fixes it for the whole
    // sequence.
    char16_t separator = 0;
    std::size_t next = text.size();
    for (std::size_t j = i;;) {
      std::size_t end = j;
      while (end < text.size() && isAlnum(text[end])) ++end;
      groups.push_back({j, end});
      // An alphanumeric must follow the separator at once, so a double space or a full stop at the
      // end of a sentence closes the sequence.
      const bool joined = end + 1 < text.size() && isSeparator(text[end]) && isAlnum(text[end + 1]);
      if (joined && (separator == 0 || text[end] == separator)) {
        separator = text[end];
        j = end + 1;
        continue;
      }
      // Another separator starts a new sequence at the last group.
      next = joined ? groups.back().start : end;
      break;
    }
    if (groups.size() >= 2)
      examine(text, groups, separator, hits);
    else
      matchUngroupedUnionPay(text, groups.front(), hits);
    // In "1234 5678-9012" the hyphen ends the first sequence, and the scan resumes at 5678, which
    // may begin a number joined by hyphens. The comparison guarantees that i moves forward.
    i = next > i ? next : i + 1;
  }
  return hits;
}

}  // namespace qq
