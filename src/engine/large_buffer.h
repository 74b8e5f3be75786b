#pragma once

#include <cstddef>

namespace qq {

// Asks the system to back a large buffer that nothing has written yet with huge pages, so
// filling it costs a few page faults instead of one per 4 KiB. Small buffers and systems without
// the advice are left as they are.
void adviseLargeBuffer(void* data, std::size_t bytes);

// The capacity to reserve for `size` elements of `elementSize` bytes (and a terminator), so that
// a large buffer fills whole huge pages from its first byte to its last.
std::size_t largeBufferCapacity(std::size_t size, std::size_t elementSize);

// Reserves room for `size` elements in a string that holds nothing yet, advised as above.
template <class String>
void reserveLarge(String& s, std::size_t size) {
  using Unit = typename String::value_type;
  s.reserve(largeBufferCapacity(size, sizeof(Unit)));
  adviseLargeBuffer(s.data(), s.capacity() * sizeof(Unit));
}

}  // namespace qq
