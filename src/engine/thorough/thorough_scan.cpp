#include "engine/thorough/thorough_scan.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <iterator>
#include <string>

#include "engine/helper_thread.h"
#include "engine/thorough/ascii.h"
#include "engine/thorough/chinese_addresses.h"
#include "engine/thorough/chinese_names.h"
#include "engine/thorough/chinese_organisations.h"
#include "engine/thorough/grouped_numbers.h"
#include "engine/thorough/latin_names.h"
#include "engine/thorough/loose_secrets.h"
#include "engine/thorough/organisations.h"
#include "engine/thorough/phone_numbers.h"
#include "engine/thorough/phone_wechat_ids.h"
#include "engine/thorough/street_addresses.h"

namespace qq {

namespace {

using ascii::isAlnum;
using ascii::isDigit;

char16_t lowerAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

std::size_t digitCount(std::u16string_view value) {
  return static_cast<std::size_t>(std::count_if(value.begin(), value.end(), isDigit));
}

// Whether the folded text just before `pos` on the same line ends with a key that names a
// time: "ts=", "time: ", "\"timestamp\": ".
bool afterTimeKey(std::u16string_view text, std::size_t pos) {
  std::size_t i = pos;
  while (i > 0 && (text[i - 1] == u' ' || text[i - 1] == u'"' || text[i - 1] == u'\'')) --i;
  if (i == 0 || (text[i - 1] != u'=' && text[i - 1] != u':')) return false;
  --i;
  while (i > 0 && (text[i - 1] == u' ' || text[i - 1] == u'"' || text[i - 1] == u'\'')) --i;
  std::u16string key;
  for (std::size_t k = i; k > 0 && isAlnum(text[k - 1]) && key.size() < 16; --k)
    key.insert(key.begin(), lowerAscii(text[k - 1]));
  static constexpr std::array<std::u16string_view, 6> kTimeKeys = {
      u"ts", u"time", u"timestamp", u"epoch", u"created", u"updated"};
  return std::any_of(kTimeKeys.begin(), kTimeKeys.end(), [&](std::u16string_view k) {
    return key == k || (key.size() > k.size() && key.ends_with(k));
  });
}

// Where a number touches the text around it: not at all, on one side (a hex address after
// "0x", an id after letters) or on both (the middle of a trace id or UUID, a decimal).
enum class Glue { None, OneSide, BothSides };

Glue glue(std::u16string_view text, std::size_t start, std::size_t end) {
  std::size_t first = start;
  while (first < end && !isDigit(text[first]) && text[first] != u'+') ++first;
  const bool left = (first > 0 && (isAlnum(text[first - 1]) || text[first - 1] == u'_')) ||
                    (first != start && start > 0 && isAlnum(text[start - 1]));
  const bool right = end < text.size() && (isAlnum(text[end]) || text[end] == u'_');
  const bool continued = end + 1 < text.size() &&
                         (text[end] == u'-' || text[end] == u'.' || text[end] == u'_') &&
                         isAlnum(text[end + 1]);
  // A fraction after the digits makes them the whole part of a decimal.
  const bool fraction = end + 1 < text.size() && text[end] == u'.' && isDigit(text[end + 1]);
  if ((left && (right || continued)) || fraction) return Glue::BothSides;
  return left || right ? Glue::OneSide : Glue::None;
}

// A ten-digit Unix time in seconds (2001 to 2033) after a time key.
bool epochTime(std::u16string_view text, std::size_t start, std::size_t end) {
  const std::u16string_view value = text.substr(start, end - start);
  return value.size() == 10 && value.front() == u'1' &&
         std::all_of(value.begin(), value.end(), isDigit) && afterTimeKey(text, start);
}

bool validInSomeRegion(std::u16string_view value, const std::vector<std::string>& regions) {
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  std::string ascii;
  for (char16_t c : value) ascii.push_back(c < 0x80 ? static_cast<char>(c) : ' ');
  return std::any_of(regions.begin(), regions.end(), [&](const std::string& region) {
    PhoneNumber number;
    return util.Parse(ascii, region, &number) == PhoneNumberUtil::NO_PARSING_ERROR &&
           util.IsValidNumber(number);
  });
}

}  // namespace

void dropImplausibleCatalogueHits(std::u16string_view text, const ScanOptions& options,
                                  std::vector<Entity>& candidates) {
  const std::vector<std::string> regions =
      options.phoneRegions.empty() ? defaultPhoneRegions() : options.phoneRegions;
  std::erase_if(candidates, [&](const Entity& e) {
    if (e.detectorId != u"phone-us-intl" || e.source != EntitySource::BuiltIn) return false;
    if (epochTime(text, e.start, e.end)) return true;
    switch (glue(text, e.start, e.end)) {
      case Glue::None:
        return false;
      case Glue::BothSides:
        return true;
      case Glue::OneSide:
        return digitCount(e.value) > 15 || !validInSomeRegion(e.value, regions);
    }
    return false;
  });
}

std::vector<Entity> runThoroughDetectors(std::u16string_view text, const ScanOptions& options) {
  const std::vector<std::string> regions =
      options.phoneRegions.empty() ? defaultPhoneRegions() : options.phoneRegions;
  // Collection order, which decides ties in overlap resolution.
  const std::vector<std::function<std::vector<Entity>()>> families = {
      [&] { return findLooseSecrets(text); },
      [&] { return findPhoneNumbers(text, regions); },
      [&] { return findLooseWechatIds(text); },
      [&] { return findLatinPersonNames(text); },
      [&] { return findChinesePersonNames(text); },
      [&] { return findStreetAddresses(text); },
      [&] { return findChineseAddresses(text); },
      [&] { return findOrganisations(text); },
      [&] { return findChineseOrganisations(text); },
      [&] { return findGroupedNumbers(text); },
  };
  // The families are independent: two threads take the next one in turn, the costly Latin
  // ones first so that neither thread waits long for the other.
  const std::vector<std::size_t> costliestFirst = {3, 1, 7, 5, 6, 8, 0, 4, 9, 2};
  std::vector<std::vector<Entity>> found(families.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k; (k = next++) < costliestFirst.size();)
      found[costliestFirst[k]] = families[costliestFirst[k]]();
  };
  shareWithHelperThread(text.size(), work);

  std::vector<Entity> hits;
  for (auto& family : found) std::move(family.begin(), family.end(), std::back_inserter(hits));
  return hits;
}

}  // namespace qq
