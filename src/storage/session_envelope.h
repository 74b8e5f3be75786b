#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "storage/session_key.h"

namespace qq {

inline constexpr std::u16string_view kUnsupportedSessionFormat =
    u"Unsupported saved session format";

// The stored form of a saved session, with its byte fields decoded.
struct SessionEnvelope {
  std::uint32_t iterations = kSessionIterations;
  std::vector<unsigned char> salt;
  std::vector<unsigned char> iv;
  std::vector<unsigned char> ciphertext;  // encrypted bytes, then the 16-byte tag
  std::u16string createdAt;
  bool operator==(const SessionEnvelope&) const = default;
};

// Compact JSON: version, algorithm, kdf, iterations, salt, iv, ciphertext, createdAt.
std::string envelopeToText(const SessionEnvelope& envelope);

// Checks version 1, "AES-GCM", "PBKDF2-SHA-256" and a string ciphertext, then decodes the
// byte fields. A missing or null iteration count means 120000; a count a browser would
// refuse (not a whole number from 1 to 2^32-1 once truncated) fails, as does bad base64.
Result<SessionEnvelope> parseEnvelope(std::string_view text);

}  // namespace qq
