#pragma once

#include <string_view>

#include "engine/result.h"

namespace qq {

inline constexpr std::u16string_view kCryptoSelfCheckFailed =
    u"The encryption self-check failed, so the mapping cannot be saved";

// Runs the session's key derivation and cipher on fixed inputs and compares with answers
// written down once: PBKDF2-HMAC-SHA-256 at 1,000 rounds, then AES-256-GCM sealing and opening
// under that key. Takes a few milliseconds. Fails with CryptoUnavailable when any answer
// differs (a broken or substituted crypto library), before a save would write an envelope
// nothing can open.
Status checkSessionCrypto();

}  // namespace qq
