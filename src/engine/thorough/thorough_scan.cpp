#include "engine/thorough/thorough_scan.h"

#include <iterator>

#include "engine/thorough/chinese_addresses.h"
#include "engine/thorough/chinese_names.h"
#include "engine/thorough/chinese_organisations.h"
#include "engine/thorough/grouped_numbers.h"
#include "engine/thorough/latin_names.h"
#include "engine/thorough/loose_secrets.h"
#include "engine/thorough/organisations.h"
#include "engine/thorough/phone_numbers.h"
#include "engine/thorough/street_addresses.h"

namespace qq {

std::vector<Entity> runThoroughDetectors(std::u16string_view text, const ScanOptions& options) {
  std::vector<Entity> hits;
  auto append = [&](std::vector<Entity> more) {
    std::move(more.begin(), more.end(), std::back_inserter(hits));
  };
  append(findLooseSecrets(text));
  append(findPhoneNumbers(
      text, options.phoneRegions.empty() ? defaultPhoneRegions() : options.phoneRegions));
  append(findLatinPersonNames(text));
  append(findChinesePersonNames(text));
  append(findStreetAddresses(text));
  append(findChineseAddresses(text));
  append(findOrganisations(text));
  append(findChineseOrganisations(text));
  append(findGroupedNumbers(text));
  return hits;
}

}  // namespace qq
