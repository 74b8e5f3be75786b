#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/result.h"
#include "storage/saved_session_record.h"
#include "storage/session_envelope.h"
#include "storage/session_key.h"

namespace qq {

// What a seal draws afresh each time; tests pass fixed values to reproduce an envelope.
struct SealInputs {
  std::array<unsigned char, 16> salt{};
  std::array<unsigned char, 12> iv{};
  std::u16string createdAt;
  std::uint32_t iterations = kSessionIterations;
};

// Salt and IV from the secure random source, and the current time.
Result<SealInputs> freshSealInputs();

// The envelope text of the session encrypted under the passphrase. Pure and slow (key
// derivation): safe to run on a worker thread.
Result<std::string> sealSession(const SavedSession& session, std::u16string_view passphrase,
                                const SealInputs& inputs);

// Opens an envelope text with the passphrase, deriving the key with the envelope's count.
Result<SavedSession> openSession(std::string_view envelopeText, std::u16string_view passphrase);
// Decrypts with a key already derived: the tag check, then UTF-8 and JSON of the plaintext.
Result<SavedSession> openEnvelope(const SessionEnvelope& envelope, const SessionKey& key);

}  // namespace qq
