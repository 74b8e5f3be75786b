#include "engine/thorough/thorough_scan.h"

#include <atomic>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>

#include "engine/helper_thread.h"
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

namespace {

// Below this size a second thread costs more than it saves.
constexpr std::size_t kParallelThreshold = 16 * 1024;

}  // namespace

std::vector<Entity> runThoroughDetectors(std::u16string_view text, const ScanOptions& options) {
  const std::vector<std::string> regions =
      options.phoneRegions.empty() ? defaultPhoneRegions() : options.phoneRegions;
  // Collection order, which decides ties in overlap resolution.
  const std::vector<std::function<std::vector<Entity>()>> families = {
      [&] { return findLooseSecrets(text); },     [&] { return findPhoneNumbers(text, regions); },
      [&] { return findLatinPersonNames(text); }, [&] { return findChinesePersonNames(text); },
      [&] { return findStreetAddresses(text); },  [&] { return findChineseAddresses(text); },
      [&] { return findOrganisations(text); },    [&] { return findChineseOrganisations(text); },
      [&] { return findGroupedNumbers(text); },
  };
  // The families are independent: two threads take the next one in turn, the costly Latin
  // ones first so that neither thread waits long for the other.
  const std::vector<std::size_t> costliestFirst = {2, 1, 6, 4, 5, 7, 0, 3, 8};
  std::vector<std::vector<Entity>> found(families.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k; (k = next++) < costliestFirst.size();)
      found[costliestFirst[k]] = families[costliestFirst[k]]();
  };
  if (text.size() >= kParallelThreshold && std::thread::hardware_concurrency() > 1) {
    std::future<void> helper = runOnHelperThread(work);
    try {
      work();
    } catch (...) {
      helper.wait();  // it reads this frame's state
      throw;
    }
    helper.get();
  } else {
    work();
  }

  std::vector<Entity> hits;
  for (auto& family : found) std::move(family.begin(), family.end(), std::back_inserter(hits));
  return hits;
}

}  // namespace qq
