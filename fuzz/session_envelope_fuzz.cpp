// Feeds arbitrary bytes to the saved-session loader: as an envelope text, and as a decrypted
// plaintext. Keys come from a single PBKDF2 iteration so that runs stay fast.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/aes_gcm.h"
#include "storage/saved_session_json.h"
#include "storage/session_crypto.h"

namespace {

const qq::SessionKey& fuzzKey() {
  // Being static, the key is derived on the first call and reused for later inputs.
  static const auto key = qq::deriveSessionKey(u"fuzz", {}, 1);
  if (!key.ok()) std::abort();
  return key.value();
}

void loadEnvelopeText(std::string_view text) {
  const auto envelope = qq::parseEnvelope(text);
  if (!envelope.ok()) return;
  const auto again = qq::parseEnvelope(qq::envelopeToText(envelope.value()));
  if (!again.ok() || !(again.value() == envelope.value())) std::abort();
  (void)qq::openEnvelope(envelope.value(), fuzzKey());
  // The iteration count comes from the input, so larger ones are skipped to keep an input from
  // demanding a slow key derivation.
  if (envelope.value().iterations <= 8) (void)qq::openSession(text, u" fuzz ");
}

// Sealing the input under the key that then opens it gets the bytes past the GCM tag check, which
// arbitrary ciphertext would practically never pass, so they reach the session parser. Sealing and
// opening must share this iv.
void openPlaintext(std::span<const unsigned char> plaintext) {
  qq::SessionEnvelope envelope;
  envelope.iv.assign(12, 0x5A);
  auto sealed = qq::sealAesGcm(fuzzKey(), envelope.iv, plaintext);
  if (!sealed.ok()) std::abort();
  envelope.ciphertext = std::move(sealed).value();
  const auto session = qq::openEnvelope(envelope, fuzzKey());
  if (!session.ok()) return;
  const auto reread = qq::savedSessionFromJson(qq::toJson(session.value()));
  // A session that loads must survive being written as JSON and read back.
  if (!reread.ok() || !(reread.value() == session.value())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  loadEnvelopeText({reinterpret_cast<const char*>(data), size});
  openPlaintext({data, size});
  return 0;
}
