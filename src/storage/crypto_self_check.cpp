/*
 * Runs the key derivation, sealing and opening in the order a saved session needs them and stops
 * at the first answer that differs from a stored one. Each step uses the key derived in the first,
 * so a wrong key is reported before the cipher is tried.
 */
#include "storage/crypto_self_check.h"

#include <algorithm>
#include <array>
#include <span>

#include "storage/aes_gcm.h"
#include "storage/session_key.h"

namespace qq {

namespace {

constexpr std::u16string_view kPassphrase = u"QuietQuill self-check";
constexpr std::uint32_t kIterations = 1000;
constexpr std::array<unsigned char, 16> kSalt = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                                 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
// Belongs to the passphrase, salt and round count above; changing one of them means new values
// here and in kSealed.
constexpr std::array<unsigned char, 32> kKey = {
    0x0c, 0x67, 0x8a, 0x59, 0x2c, 0x11, 0x05, 0xa6, 0x7e, 0x4d, 0x01, 0x7a, 0xea, 0xb3, 0xde, 0x2d,
    0x73, 0xe8, 0xa5, 0x7d, 0xd6, 0x61, 0x15, 0x91, 0xe0, 0xdb, 0x1f, 0x30, 0x30, 0x49, 0x83, 0x37};
// A fixed IV fits only a known-answer test: GCM loses its protection when one key seals different
// texts under the same IV.
constexpr std::array<unsigned char, 12> kIv = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15,
                                               0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b};
constexpr std::string_view kPlaintext = "QuietQuill self-check plaintext";
// The encrypted plaintext, then the 16-byte tag.
constexpr std::array<unsigned char, 47> kSealed = {
    0x71, 0x0e, 0xb9, 0x23, 0x2c, 0x0e, 0xca, 0xdf, 0xbe, 0x67, 0x0d, 0x40, 0x2b, 0x9e, 0x41, 0xec,
    0x19, 0x0f, 0x0d, 0xbf, 0x76, 0xb9, 0x58, 0xfa, 0x8b, 0x7c, 0x16, 0xaf, 0x66, 0xe9, 0xca, 0x5d,
    0x53, 0xe2, 0x62, 0xd4, 0x8a, 0x66, 0x0c, 0xc1, 0x5b, 0x0e, 0x3e, 0x9e, 0x52, 0x54, 0xd7};

Status failed() {
  return Status::failure(ErrorKind::CryptoUnavailable, std::u16string(kCryptoSelfCheckFailed));
}

}  // namespace

Status checkSessionCrypto() {
  const Result<SessionKey> key = deriveSessionKey(kPassphrase, kSalt, kIterations);
  // The ok() test comes first because a failed result has no key to compare.
  if (!key.ok() || !std::equal(kKey.begin(), kKey.end(), key.value().data())) return failed();
  const std::span<const unsigned char> plaintext(
      reinterpret_cast<const unsigned char*>(kPlaintext.data()), kPlaintext.size());
  const Result<std::vector<unsigned char>> sealed = sealAesGcm(key.value(), kIv, plaintext);
  if (!sealed.ok() || !std::ranges::equal(sealed.value(), kSealed)) return failed();
  const Result<SecureBytes> opened = openAesGcm(key.value(), kIv, kSealed);
  if (!opened.ok() || opened.value().chars() != kPlaintext) return failed();
  // A tag that does not match must be refused.
  std::array<unsigned char, kSealed.size()> altered = kSealed;
  // Flips one bit of the tag (0xd7 becomes 0xd6) and leaves the 31 encrypted bytes alone, so only
  // tag checking can refuse it.
  altered.back() ^= 0x01;
  if (openAesGcm(key.value(), kIv, altered).ok()) return failed();
  return succeeded();
}

}  // namespace qq
