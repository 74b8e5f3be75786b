#include "storage/session_crypto.h"

#include <openssl/rand.h>

#include "engine/utf.h"
#include "engine/whitespace.h"
#include "storage/aes_gcm.h"
#include "engine/iso_time.h"
#include "storage/json_text.h"
#include "storage/saved_session_json.h"

namespace qq {

Result<SealInputs> freshSealInputs() {
  SealInputs inputs;
  if (RAND_bytes(inputs.salt.data(), static_cast<int>(inputs.salt.size())) != 1 ||
      RAND_bytes(inputs.iv.data(), static_cast<int>(inputs.iv.size())) != 1)
    return Result<SealInputs>::failure(std::u16string(kCryptoUnavailable));
  inputs.createdAt = isoTimeNow();
  return Result<SealInputs>::success(std::move(inputs));
}

Result<std::string> sealSession(const SavedSession& session, std::u16string_view passphrase,
                                const SealInputs& inputs) {
  using Sealed = Result<std::string>;
  auto key = deriveSessionKey(passphrase, inputs.salt, inputs.iterations);
  if (!key.ok()) return Sealed::failure(key.error());
  std::string plaintext = dumpCompact(toJson(session));
  auto ciphertext =
      sealAesGcm(key.value(), inputs.iv,
                 {reinterpret_cast<const unsigned char*>(plaintext.data()), plaintext.size()});
  OPENSSL_cleanse(plaintext.data(), plaintext.size());
  if (!ciphertext.ok()) return Sealed::failure(ciphertext.error());

  SessionEnvelope envelope;
  envelope.iterations = inputs.iterations;
  envelope.salt.assign(inputs.salt.begin(), inputs.salt.end());
  envelope.iv.assign(inputs.iv.begin(), inputs.iv.end());
  envelope.ciphertext = std::move(ciphertext).value();
  envelope.createdAt = inputs.createdAt;
  return Sealed::success(envelopeToText(envelope));
}

Result<SavedSession> openEnvelope(const SessionEnvelope& envelope, const SessionKey& key) {
  using Opened = Result<SavedSession>;
  auto plaintext = openAesGcm(key, envelope.iv, envelope.ciphertext);
  if (!plaintext.ok()) return Opened::failure(plaintext.error());
  // Decoded as a browser would: malformed bytes become U+FFFD and a leading BOM is dropped.
  std::string json = utf16ToUtf8(utf8ToUtf16(plaintext.value().chars(), true));
  auto parsed = parseJson(json);
  OPENSSL_cleanse(json.data(), json.size());
  if (!parsed.ok()) return Opened::failure(parsed.error());
  return savedSessionFromJson(parsed.value());
}

Result<SavedSession> openSession(std::string_view envelopeText, std::u16string_view passphrase) {
  using Opened = Result<SavedSession>;
  if (isBlank(passphrase)) return Opened::failure(std::u16string(kPassphraseRequired));
  auto envelope = parseEnvelope(envelopeText);
  if (!envelope.ok()) return Opened::failure(envelope.error());
  auto key = deriveSessionKey(passphrase, envelope.value().salt, envelope.value().iterations);
  if (!key.ok()) return Opened::failure(key.error());
  return openEnvelope(envelope.value(), key.value());
}

}  // namespace qq
