/*
 * Seals a session into envelope text and opens it again. Sealing derives a key from passphrase and
 * salt, encrypts the session's JSON and packs the result with the salt, IV and iteration count
 * that opening needs. Opening parses the envelope, derives the same key and decrypts. The first
 * failing step ends either run with its error.
 */
#include "storage/session_crypto.h"

#include <openssl/rand.h>

#include "engine/iso_time.h"
#include "engine/utf.h"
#include "engine/whitespace.h"
#include "storage/aes_gcm.h"
#include "storage/json_text.h"
#include "storage/saved_session_json.h"

namespace qq {

Result<SealInputs> freshSealInputs() {
  SealInputs inputs;
  // RAND_bytes returns 1 on success; any other result must stop here, since AES-GCM breaks down
  // when an IV repeats under one key.
  if (RAND_bytes(inputs.salt.data(), static_cast<int>(inputs.salt.size())) != 1 ||
      RAND_bytes(inputs.iv.data(), static_cast<int>(inputs.iv.size())) != 1)
    return cryptoUnavailableError();
  inputs.createdAt = isoTimeNow();
  return Result<SealInputs>::success(std::move(inputs));
}

Result<std::string> sealSession(const SavedSession& session, std::u16string_view passphrase,
                                const SealInputs& inputs) {
  using Sealed = Result<std::string>;
  auto key = deriveSessionKey(passphrase, inputs.salt, inputs.iterations);
  if (!key.ok()) return key.error();
  std::string plaintext = dumpCompact(toJson(session));
  auto ciphertext =
      sealAesGcm(key.value(), inputs.iv,
                 {reinterpret_cast<const unsigned char*>(plaintext.data()), plaintext.size()});
  // Wiped before the result is checked, so this copy is cleared when encryption fails too.
  OPENSSL_cleanse(plaintext.data(), plaintext.size());
  if (!ciphertext.ok()) return ciphertext.error();

  SessionEnvelope envelope;
  envelope.iterations = inputs.iterations;
  envelope.salt.assign(inputs.salt.begin(), inputs.salt.end());
  envelope.iv.assign(inputs.iv.begin(), inputs.iv.end());
  envelope.ciphertext = std::move(ciphertext).value();
  envelope.createdAt = inputs.createdAt;
  return Sealed::success(envelopeToText(envelope));
}

Result<SavedSession> openEnvelope(const SessionEnvelope& envelope, const SessionKey& key) {
  auto plaintext = openAesGcm(key, envelope.iv, envelope.ciphertext);
  if (!plaintext.ok()) return plaintext.error();
  // Decoded as a browser would: malformed bytes become U+FFFD and a leading BOM is dropped.
  std::string json = utf16ToUtf8(utf8ToUtf16(plaintext.value().chars(), true));
  auto parsed = parseJson(json);
  OPENSSL_cleanse(json.data(), json.size());
  if (!parsed.ok()) return parsed.error();
  return savedSessionFromJson(parsed.value());
}

Result<SavedSession> openSession(std::string_view envelopeText, std::u16string_view passphrase) {
  // Tested before parsing, so a blank passphrase is reported as such even when the envelope is
  // damaged.
  if (isBlank(passphrase)) return passphraseRequiredError();
  auto envelope = parseEnvelope(envelopeText);
  if (!envelope.ok()) return envelope.error();
  // Salt and count must be the ones stored at sealing; any other value gives a different key, and
  // the tag check in openEnvelope then fails.
  auto key = deriveSessionKey(passphrase, envelope.value().salt, envelope.value().iterations);
  if (!key.ok()) return key.error();
  return openEnvelope(envelope.value(), key.value());
}

}  // namespace qq
