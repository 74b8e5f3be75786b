#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qq {

// Gathers UTF-16 handed over in pieces of any size into chunks of about 32 Ki units for `flush`,
// never ending a chunk between the two halves of a surrogate pair: converting chunk by chunk
// gives exactly what converting the whole text would, without the whole text in memory.
class Utf16Chunker {
 public:
  explicit Utf16Chunker(std::function<void(std::u16string_view)> flush);
  void write(std::u16string_view text);
  // Hands over what is held, a last lone high surrogate included.
  void finish();

 private:
  void flushHeld(bool atEnd);
  std::function<void(std::u16string_view)> flush_;
  std::u16string held_;
};

}  // namespace qq
