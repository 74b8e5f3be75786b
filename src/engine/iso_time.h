#pragma once

#include <chrono>
#include <string>

namespace qq {

// "2026-03-04T05:06:07.089Z": UTC with milliseconds, the form of every stored or exported time.
std::u16string formatIsoTime(std::chrono::system_clock::time_point time);
std::u16string isoTimeNow();

}  // namespace qq
