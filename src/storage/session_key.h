#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/result.h"
#include "storage/secure_bytes.h"

namespace qq {

inline constexpr std::uint32_t kSessionIterations = 120000;
// The most rounds a session may ask for: a stored count is outside input, and two billion
// rounds would keep the key derivation busy for many minutes.
inline constexpr std::uint32_t kMaxSessionIterations = 10'000'000;
inline constexpr std::u16string_view kTooManyIterationsMessage =
    u"The saved session asks for more than 10,000,000 key derivation rounds";
inline constexpr std::u16string_view kPassphraseRequired = u"Passphrase required";
inline constexpr std::u16string_view kCryptoUnavailable =
    u"Cryptography is unavailable in this environment";

inline Error passphraseRequiredError() {
  return Error{ErrorKind::PassphraseRequired, std::u16string(kPassphraseRequired)};
}
inline Error cryptoUnavailableError() {
  return Error{ErrorKind::CryptoUnavailable, std::u16string(kCryptoUnavailable)};
}

// A 256-bit AES-GCM key; its bytes are wiped when the key goes out of scope and are meant
// for the cipher only.
class SessionKey {
 public:
  static constexpr std::size_t kSize = 32;
  const unsigned char* data() const { return bytes_.data(); }

 private:
  friend Result<SessionKey> deriveSessionKey(std::u16string_view, std::span<const unsigned char>,
                                             std::uint32_t);
  explicit SessionKey(SecureBytes bytes) : bytes_(std::move(bytes)) {}
  SecureBytes bytes_;
};

// PBKDF2-HMAC-SHA-256 over the UTF-8 of the passphrase with surrounding white space removed.
// Fails with "Passphrase required" for a blank passphrase. Takes a noticeable fraction of a
// second at the default count: run it away from the interface thread.
Result<SessionKey> deriveSessionKey(std::u16string_view passphrase,
                                    std::span<const unsigned char> salt,
                                    std::uint32_t iterations = kSessionIterations);

}  // namespace qq
