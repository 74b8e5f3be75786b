/*
 * Encrypts and decrypts byte strings with AES-256-GCM through OpenSSL's EVP interface. Both
 * directions fetch the cipher, obtain a prepared context from keyedContext, process the data in
 * one update and finish with the tag. The sealed form is the ciphertext followed by the tag; the
 * IV is not part of it, so the caller has to keep it for opening.
 */
#include "storage/aes_gcm.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace qq {

namespace {

struct CipherFree {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

using Cipher = std::unique_ptr<EVP_CIPHER, CipherFree>;

Cipher fetchGcm() {
  return Cipher(EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr));
}

// A context keyed for one direction, or null when OpenSSL refuses the key or IV.
CipherCtx keyedContext(const Cipher& cipher, const SessionKey& key,
                       std::span<const unsigned char> iv, bool encrypt) {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  // EVP takes lengths as int, so a longer IV would not survive the cast below.
  if (!ctx || iv.empty() || iv.size() > INT_MAX) return nullptr;
  const int enc = encrypt ? 1 : 0;
  // The order matters: choosing the cipher first makes the IV length settable, and the key and IV
  // go in last because the IV is read at the length just set. Without that step GCM expects 12
  // bytes.
  if (EVP_CipherInit_ex(ctx.get(), cipher.get(), nullptr, nullptr, nullptr, enc) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv.size()),
                          nullptr) != 1 ||
      EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key.data(), iv.data(), enc) != 1)
    return nullptr;
  return ctx;
}

}  // namespace

// An IV must not be used twice with the same key, since GCM then loses its protection; nothing
// here checks for it.
Result<std::vector<unsigned char>> sealAesGcm(const SessionKey& key,
                                              std::span<const unsigned char> iv,
                                              std::span<const unsigned char> plaintext) {
  using Sealed = Result<std::vector<unsigned char>>;
  const Cipher cipher = fetchGcm();
  if (!cipher) return cryptoUnavailableError();
  CipherCtx ctx = keyedContext(cipher, key, iv, true);
  // Subtracting the tag size keeps the whole output length within int.
  if (!ctx || plaintext.size() > INT_MAX - kGcmTagSize)
    return Sealed::failure(ErrorKind::CryptoUnavailable, u"Encryption failed");
  std::vector<unsigned char> out(plaintext.size() + kGcmTagSize);
  int written = 0;
  int tail = 0;
  // GCM output is as long as its input, so the tag starts at plaintext.size(): 5 bytes give 21,
  // with the tag at offset 5. Empty input skips the update and yields the tag alone; the final
  // call is still needed to compute it.
  if ((!plaintext.empty() && EVP_EncryptUpdate(ctx.get(), out.data(), &written, plaintext.data(),
                                               static_cast<int>(plaintext.size())) != 1) ||
      EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kGcmTagSize,
                          out.data() + plaintext.size()) != 1)
    return Sealed::failure(ErrorKind::CryptoUnavailable, u"Encryption failed");
  return Sealed::success(std::move(out));
}

Result<SecureBytes> openAesGcm(const SessionKey& key, std::span<const unsigned char> iv,
                               std::span<const unsigned char> sealed) {
  using Opened = Result<SecureBytes>;
  const Cipher cipher = fetchGcm();
  if (!cipher) return cryptoUnavailableError();
  CipherCtx ctx = keyedContext(cipher, key, iv, false);
  if (!ctx || sealed.size() < kGcmTagSize || sealed.size() > INT_MAX)
    return Opened::failure(ErrorKind::Undecryptable, std::u16string(kSessionUndecryptable));
  const std::size_t length = sealed.size() - kGcmTagSize;
  SecureBytes out(length);
  unsigned char tag[kGcmTagSize];
  // Copied because the control call takes a non-const pointer, while sealed is read-only.
  std::copy(sealed.end() - kGcmTagSize, sealed.end(), tag);
  int written = 0;
  int tail = 0;
  // The update writes plaintext that is still unverified. The final call compares the tag, which
  // must be set before it, and out is handed over only when that succeeds.
  if ((length > 0 && EVP_DecryptUpdate(ctx.get(), out.data(), &written, sealed.data(),
                                       static_cast<int>(length)) != 1) ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kGcmTagSize, tag) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
    return Opened::failure(ErrorKind::Undecryptable, std::u16string(kSessionUndecryptable));
  return Opened::success(std::move(out));
}

}  // namespace qq
