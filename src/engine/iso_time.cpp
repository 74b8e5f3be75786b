/*
 * Formats a system clock time as fixed-width UTC text by splitting it into a calendar day and the
 * time within that day.
 */
#include "engine/iso_time.h"

#include <cstdio>

namespace qq {

std::u16string formatIsoTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // floor rounds towards the past, so the time of day is never negative: 1 ms before the epoch
  // gives 1969-12-31T23:59:59.999Z, where truncation would pick the wrong day.
  const auto ms = floor<milliseconds>(time);
  const auto day = floor<days>(ms);
  const year_month_day date{day};
  const hh_mm_ss clock{ms - day};
  char buf[32];
  std::snprintf(
      buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
      static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
      static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
  std::u16string out;
  for (const char* p = buf; *p; ++p) out.push_back(static_cast<char16_t>(*p));
  return out;
}

std::u16string isoTimeNow() {
  return formatIsoTime(std::chrono::system_clock::now());
}

}  // namespace qq
