#include "engine/large_buffer.h"

#include <cstdint>

#ifdef __linux__
#include <linux/mman.h>
#include <sys/mman.h>
#endif

namespace qq {

#ifdef MADV_HUGEPAGE

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
// The allocator takes a large buffer straight from the system as a mapping of its own, with a
// header of a few bytes before it and the length rounded up to a 4 KiB page.
constexpr std::uintptr_t kAllocatorSlack = 4096;

std::uintptr_t roundDown(std::uintptr_t a) {
  return a & ~(kHugePage - 1);
}

std::uintptr_t roundUp(std::uintptr_t a) {
  return roundDown(a + kHugePage - 1);
}

}  // namespace

void adviseLargeBuffer(void* data, std::size_t bytes) {
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  // The huge pages inside the buffer, and the ones it shares only with its allocator's header
  // and rounding, which belong to the same mapping.
  std::uintptr_t begin = roundUp(address);
  if (address - roundDown(address) < kAllocatorSlack) begin = roundDown(address);
  std::uintptr_t end = roundDown(address + bytes);
  if (roundUp(address + bytes) - (address + bytes) < kAllocatorSlack)
    end = roundUp(address + bytes);
  if (end <= begin) return;
  // Advice only: where huge pages are off or refused, the buffer works as before.
  ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#ifdef MADV_COLLAPSE
  // The allocator wrote its header before the advice, so the first page is already small;
  // made huge now, it is not filled 4 KiB at a time.
  if (begin < address) ::madvise(reinterpret_cast<void*>(begin), kHugePage, MADV_COLLAPSE);
#endif
}

std::size_t largeBufferCapacity(std::size_t size, std::size_t elementSize) {
  const std::size_t bytes = (size + 1) * elementSize;
  if (bytes < kHugePage) return size;
  // A mapping of whole huge pages is placed on a huge-page boundary, so the buffer inside it
  // starts and ends in pages that can be huge.
  const std::size_t mapped = roundUp(bytes + kAllocatorSlack);
  return (mapped - kAllocatorSlack) / elementSize - 1;
}

#else

void adviseLargeBuffer(void*, std::size_t) {}

std::size_t largeBufferCapacity(std::size_t size, std::size_t) {
  return size;
}

#endif

}  // namespace qq
