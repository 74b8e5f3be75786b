#include "cli/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QQ_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QQ_LEAK_CHECKED 1
#endif
#ifdef QQ_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace qq::cli {

void keepUntilExitErased(std::shared_ptr<const void> value) {
  // Never destroyed, on purpose. It stays reachable, so a leak checker does not count it.
  static auto* const kept = new std::vector<std::shared_ptr<const void>>();
  kept->push_back(std::move(value));
}

void endProcess(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
#ifdef QQ_LEAK_CHECKED
  __lsan_do_leak_check();
#endif
  std::_Exit(status);
}

}  // namespace qq::cli
