#pragma once

#include <string>
#include <vector>

namespace qq {

// Choices a scan makes beyond the profile. The defaults give the catalogue's results.
struct ScanOptions {
  // Adds the prose detectors (names, addresses, organisations, phone numbers in every format,
  // grouped numbers, loose secrets) and finds every other occurrence of a found value.
  bool thorough = false;
  // Regions (two-letter ISO 3166 codes) that phone numbers without a country code are read
  // in, tried in order; empty means `defaultPhoneRegions()`.
  std::vector<std::string> phoneRegions = {};
};

// The system locale's region (from LC_ALL, LC_CTYPE or LANG) when it names one, then CN and US.
std::vector<std::string> defaultPhoneRegions();

}  // namespace qq
