#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qq {

enum class Language { En, Zh };
enum class ScanState { Idle, Pending, Current, Stale };
enum class Tab { Detections, Review, Rules, Files, Mapping, Privacy };

// "en", "zh"; "idle", "pending", "current", "stale"; "detections" ... "privacy".
std::u16string_view languageName(Language language);
std::u16string_view scanStateName(ScanState state);
std::u16string_view tabName(Tab tab);

struct TextSelection {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const TextSelection&) const = default;
};

// Long batch runs report how far they are; absent while nothing runs.
struct BatchActivity {
  enum class Kind { Loading, Processing };
  Kind kind = Kind::Loading;
  std::size_t done = 0;
  std::size_t total = 0;
  bool operator==(const BatchActivity&) const = default;
};

}  // namespace qq
