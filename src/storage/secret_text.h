#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace qq {

// Text that is wiped when it goes: a passphrase on its way to the key derivation. The
// characters live in one heap buffer of fixed size, so a move hands the buffer over and
// nothing is ever reallocated; every copy is a buffer of its own, wiped in turn.
class SecretText {
 public:
  SecretText() = default;
  explicit SecretText(std::u16string_view text);
  SecretText(const SecretText& other) : SecretText(other.view()) {}
  SecretText& operator=(const SecretText& other);
  SecretText(SecretText&& other) noexcept;
  SecretText& operator=(SecretText&& other) noexcept;
  ~SecretText();

  std::u16string_view view() const { return {chars_.get(), size_}; }
  bool empty() const { return size_ == 0; }
  // Overwrites the characters with zeros and leaves the text empty; the buffer itself is
  // released only with the object.
  void wipe();

 private:
  std::unique_ptr<char16_t[]> chars_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace qq
