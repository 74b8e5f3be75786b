#pragma once

#include <cstddef>
#include <functional>
#include <future>

namespace qq {

// Runs `task` on one helper thread that lives as long as the process, so a scan does not
// pay for a new thread (stack, matcher state) each time. Falls back to running the task
// on the caller's thread when no thread can be started.
std::future<void> runOnHelperThread(std::function<void()> task);

// Below this many code units of text a second thread costs more than it saves.
inline constexpr std::size_t kParallelTextSize = 16 * 1024;

// Runs `work` on this thread and, for a text of at least kParallelTextSize code units on a
// machine with more than one core, on the helper thread at the same time, so both take their
// share of it; `first` runs on this thread before its share. Returns when both are done. The
// helper's `work` reads the caller's frame, so an exception on this thread is rethrown only
// once the helper has finished.
void shareWithHelperThread(std::size_t textSize, const std::function<void()>& work,
                           const std::function<void()>& first = {});

}  // namespace qq
