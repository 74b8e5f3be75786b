/*
 * Derives the session key through OpenSSL's PBKDF2. The input checks come first, then the context,
 * then the derivation into a buffer that is wiped on failure and moved into the SessionKey on
 * success.
 */
#include "storage/session_key.h"

#include <openssl/core_names.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <memory>

#include "engine/whitespace.h"

namespace qq {

namespace {

struct KdfCtxFree {
  void operator()(EVP_KDF_CTX* ctx) const { EVP_KDF_CTX_free(ctx); }
};

}  // namespace

Result<SessionKey> deriveSessionKey(std::u16string_view passphrase,
                                    std::span<const unsigned char> salt, std::uint32_t iterations) {
  // Trimming decides the key: " abc " and "abc" give the same one, so a change to it could make
  // existing sessions impossible to open.
  const std::u16string_view trimmed = trimWhitespace(passphrase);
  if (trimmed.empty()) return passphraseRequiredError();
  if (iterations == 0)
    return Result<SessionKey>::failure(ErrorKind::Invalid, u"Iteration count must be positive");
  // parseEnvelope applies the same limit to stored counts; this one also covers sealing, where the
  // count comes from SealInputs.
  if (iterations > kMaxSessionIterations)
    return Result<SessionKey>::failure(ErrorKind::Refused,
                                       std::u16string(kTooManyIterationsMessage));

  EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "PBKDF2", nullptr);
  if (!kdf) return cryptoUnavailableError();
  std::unique_ptr<EVP_KDF_CTX, KdfCtxFree> ctx(EVP_KDF_CTX_new(kdf));
  // The context holds its own reference to the algorithm, so this one can go at once, even if no
  // context was made.
  EVP_KDF_free(kdf);
  if (!ctx) return cryptoUnavailableError();

  SecureBytes password = secureUtf8(trimmed);
  std::uint64_t rounds = iterations;
  // Any salt length and count a browser accepts must work here too, so the SP 800-132
  // minimums stay off.
  int pkcs5 = 1;
  char digest[] = "SHA256";
  // The entries point at these locals and at the salt without copying, so all of them must live
  // until EVP_KDF_derive returns.
  OSSL_PARAM params[] = {
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, password.data(), password.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT,
                                        const_cast<unsigned char*>(salt.data()), salt.size()),
      OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_ITER, &rounds),
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
      OSSL_PARAM_construct_end()};

  SecureBytes key(SessionKey::kSize);
  if (EVP_KDF_derive(ctx.get(), key.data(), key.size(), params) != 1)
    return cryptoUnavailableError();
  return Result<SessionKey>::success(SessionKey(std::move(key)));
}

}  // namespace qq
