#pragma once

#include <functional>
#include <future>

namespace qq {

// Runs `task` on one helper thread that lives as long as the process, so a scan does not
// pay for a new thread (stack, matcher state) each time. Falls back to running the task
// on the caller's thread when no thread can be started.
std::future<void> runOnHelperThread(std::function<void()> task);

}  // namespace qq
