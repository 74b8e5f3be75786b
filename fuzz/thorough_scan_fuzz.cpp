// The thorough scan on arbitrary text: every finding lies inside the text, holds exactly the
// text it covers, and no two findings overlap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/scan.h"
#include "engine/utf.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // UTF-8 input reaches the Chinese and the Latin detectors alike.
  const std::u16string text =
      qq::utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
  qq::ScanOptions options;
  options.thorough = true;
  options.phoneRegions = {"GB", "CN", "US"};
  auto entities = qq::scanText(text, qq::Profile::Developer, {}, {}, options);
  std::sort(entities.begin(), entities.end(),
            [](const qq::Entity& a, const qq::Entity& b) { return a.start < b.start; });
  std::size_t previousEnd = 0;
  for (const qq::Entity& e : entities) {
    check(e.start < e.end && e.end <= text.size());
    check(e.value == text.substr(e.start, e.end - e.start));
    check(e.start >= previousEnd);
    previousEnd = e.end;
  }
  return 0;
}
