#include "cli/background_writes.h"

#include <string>

#include "engine/helper_thread.h"

namespace qq::cli {

BackgroundWrites::~BackgroundWrites() {
  if (last_.valid()) last_.wait();
}

void BackgroundWrites::write(std::string_view piece) {
  // The helper runs its tasks one at a time in the order given, so the pieces land in order.
  last_ = runOnHelperThread([this, bytes = std::string(piece)] {
    if (status_.ok()) status_ = file_.write(bytes);
  });
}

Status BackgroundWrites::finish() {
  if (last_.valid()) last_.get();
  return status_;
}

}  // namespace qq::cli
