#include "cli/kept_until_exit.h"

#include <vector>

namespace qq::cli {

void keepUntilExitErased(std::shared_ptr<const void> value) {
  // Never destroyed, on purpose. It stays reachable, so a leak checker does not count it.
  static auto* const kept = new std::vector<std::shared_ptr<const void>>();
  kept->push_back(std::move(value));
}

}  // namespace qq::cli
