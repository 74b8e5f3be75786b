#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace qq::cli {

// A command's large finished values (a text, its tens of thousands of entities) are left for the
// process's end, which takes the whole address space back at once: freeing them one allocation
// at a time would cost a command several percent of its time, just before it exits.
void keepUntilExitErased(std::shared_ptr<const void> value);

template <class T>
void keepUntilExit(T&& value) {
  keepUntilExitErased(std::make_shared<const std::decay_t<T>>(std::forward<T>(value)));
}

}  // namespace qq::cli
