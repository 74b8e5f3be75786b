/*
 * Builds the ordered list of phone regions from the environment's locale name, with fixed
 * fallbacks behind it.
 */
#include "engine/scan_options.h"

#include <cstdlib>
#include <string_view>

namespace qq {

namespace {

// "en_GB.UTF-8" and "zh_CN" name a region; "C", "POSIX" and "en" do not.
std::string regionOfLocaleName(std::string_view name) {
  const auto underscore = name.find('_');
  if (underscore == std::string_view::npos || underscore + 3 > name.size()) return {};
  const char a = name[underscore + 1];
  const char b = name[underscore + 2];
  const bool upper = a >= 'A' && a <= 'Z' && b >= 'A' && b <= 'Z';
  const bool ends =
      underscore + 3 == name.size() || name[underscore + 3] == '.' || name[underscore + 3] == '@';
  return upper && ends ? std::string{a, b} : std::string{};
}

}  // namespace

std::vector<std::string> defaultPhoneRegions() {
  std::vector<std::string> regions;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string region = regionOfLocaleName(value);
    if (!region.empty()) regions.push_back(region);
    // The first variable that is set and not empty decides, even without a region: LC_ALL=C hides
    // LANG=en_GB.
    break;
  }
  // With en_US the list is US, CN: comparing with the front stops a second US. With no region it
  // becomes CN, US.
  for (const char* fallback : {"CN", "US"})
    if (regions.empty() || regions.front() != fallback) regions.emplace_back(fallback);
  return regions;
}

}  // namespace qq
