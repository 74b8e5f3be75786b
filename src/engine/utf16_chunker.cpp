/*
 * Collects text in one buffer and passes it on each time that fills up, so the caller must end
 * with finish to get the remainder out.
 */
#include "engine/utf16_chunker.h"

#include <algorithm>
#include <utility>

namespace qq {

namespace {

constexpr std::size_t kChunkUnits = 32 * 1024;

}  // namespace

Utf16Chunker::Utf16Chunker(std::function<void(std::u16string_view)> flush)
    : flush_(std::move(flush)) {}

void Utf16Chunker::write(std::u16string_view text) {
  while (!text.empty()) {
    // There is room on every turn: a full buffer was flushed before, leaving at most one high
    // surrogate.
    const std::size_t take = std::min(kChunkUnits - held_.size(), text.size());
    held_.append(text.substr(0, take));
    text.remove_prefix(take);
    if (held_.size() == kChunkUnits) flushHeld(/*atEnd=*/false);
  }
}

void Utf16Chunker::finish() {
  flushHeld(/*atEnd=*/true);
}

void Utf16Chunker::flushHeld(bool atEnd) {
  // A high surrogate waits for the unit after it.
  std::size_t size = held_.size();
  if (!atEnd && size > 0 && held_[size - 1] >= 0xD800 && held_[size - 1] <= 0xDBFF) --size;
  if (size > 0) flush_(std::u16string_view(held_).substr(0, size));
  held_.erase(0, size);
}

}  // namespace qq
