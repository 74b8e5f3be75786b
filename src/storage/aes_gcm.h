#pragma once

#include <span>
#include <vector>

#include "engine/result.h"
#include "storage/secure_bytes.h"
#include "storage/session_key.h"

namespace qq {

inline constexpr std::size_t kGcmTagSize = 16;
inline constexpr std::u16string_view kSessionUndecryptable =
    u"Wrong passphrase or damaged saved session";

// AES-256-GCM without additional data; the 16-byte tag follows the encrypted bytes.
Result<std::vector<unsigned char>> sealAesGcm(const SessionKey& key,
                                              std::span<const unsigned char> iv,
                                              std::span<const unsigned char> plaintext);
// Fails when the tag does not match: a wrong key or altered bytes.
Result<SecureBytes> openAesGcm(const SessionKey& key, std::span<const unsigned char> iv,
                               std::span<const unsigned char> sealed);

}  // namespace qq
