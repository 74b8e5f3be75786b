#pragma once

#include <cstddef>

namespace qq {

// Asks the system to back a large buffer that nothing has written yet with huge pages, so
// filling it costs a few page faults instead of one per 4 KiB. Only the whole huge pages inside
// the buffer are advised; small buffers and systems without the advice are left as they are.
void adviseLargeBuffer(void* data, std::size_t bytes);

// Reserves room for `size` elements in a string that holds nothing yet, advised as above.
template <class String>
void reserveLarge(String& s, std::size_t size) {
  s.reserve(size);
  adviseLargeBuffer(s.data(), s.capacity() * sizeof(typename String::value_type));
}

}  // namespace qq
