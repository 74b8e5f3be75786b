#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace qq::cli {

// The end of the process takes the whole address space back at once. A command's large finished
// values (a text, its tens of thousands of entities) and the program's long-lived objects are
// left to it: freeing them one allocation at a time would cost a command several percent of its
// time, just before it exits.

void keepUntilExitErased(std::shared_ptr<const void> value);

template <class T>
void keepUntilExit(T&& value) {
  keepUntilExitErased(std::make_shared<const std::decay_t<T>>(std::forward<T>(value)));
}

// Flushes the standard streams and ends the process with `status`, running no destructor of
// static objects. Leak-checking builds check for leaks first, as a normal exit would.
[[noreturn]] void endProcess(int status);

}  // namespace qq::cli
