/*
 * Keeps UTF-16 secret text in a buffer of its exact size and zeroes that buffer before it is freed
 * or replaced. Copy assignment builds a temporary and moves it in, so both assignments share one
 * wiping path.
 */
#include "storage/secret_text.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <utility>

namespace qq {

SecretText::SecretText(std::u16string_view text)
    : chars_(text.empty() ? nullptr : std::make_unique<char16_t[]>(text.size())),
      size_(text.size()),
      capacity_(text.size()) {
  std::copy(text.begin(), text.end(), chars_.get());
}

SecretText& SecretText::operator=(const SecretText& other) {
  // The copy is complete before the old text is wiped, so a failed allocation leaves this object
  // unchanged.
  if (this != &other) *this = SecretText(other);
  return *this;
}

SecretText::SecretText(SecretText&& other) noexcept
    : chars_(std::move(other.chars_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
  if (this != &other) {
    wipe();
    chars_ = std::move(other.chars_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

SecretText::~SecretText() {
  wipe();
}

void SecretText::wipe() {
  // Goes by capacity_, since size_ drops to 0 on the first wipe while the buffer stays.
  if (chars_) OPENSSL_cleanse(chars_.get(), capacity_ * sizeof(char16_t));
  size_ = 0;
}

}  // namespace qq
