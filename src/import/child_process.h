#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/cancel_token.h"

namespace qq {

// How a child run ended.
struct ChildRun {
  enum class Ending {
    Exited,          // on its own; `waitStatus` says how
    TimedOut,        // killed at the deadline
    Cancelled,       // killed once the token was set
    OutputTooLarge,  // killed once it wrote more than allowed
  };
  Ending ending = Ending::Exited;
  int waitStatus = 0;  // as waitpid reports it
  std::string output;  // what it wrote on standard output
};

// Starts `program` with exactly `arguments` (no shell), writes `input` to its standard input
// while reading its standard output, and waits for it to end. A child still running at
// `deadline`, after `cancel` is set, or writing more than `maxOutput` bytes is killed (SIGKILL)
// and reaped. Its standard error goes to /dev/null. Nothing when it cannot be started.
// POSIX only.
std::optional<ChildRun> runChild(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments, std::string_view input,
                                 std::size_t maxOutput,
                                 std::chrono::steady_clock::time_point deadline,
                                 const CancelToken* cancel);

}  // namespace qq
