/*
 * Hashes octets in pieces through one OpenSSL context: the constructor starts a digest, update()
 * absorbs input over as many calls as needed, and finish() writes the result. After finish() the
 * context takes no more input until reset() starts it again with the same algorithm. The free
 * functions run that sequence on a temporary.
 */
#include "crypto/digest.hpp"

#include <openssl/evp.h>

#include <stdexcept>

namespace quorv::crypto {

namespace {
// Fetched once: an implicit fetch on every init costs a locked provider lookup.
const EVP_MD* md_of(Digest::Algorithm algorithm) {
  // Function statics are initialised once even when threads race here, and a failed fetch stays
  // null for later calls too.
  static const EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  static const EVP_MD* const shake256 = EVP_MD_fetch(nullptr, "SHAKE256", nullptr);
  const EVP_MD* md = algorithm == Digest::Algorithm::Sha256 ? sha256 : shake256;
  if (md == nullptr) throw std::runtime_error("digest unavailable");
  return md;
}
}  // namespace

Digest::Digest(Algorithm algorithm) : algorithm_(algorithm), ctx_(EVP_MD_CTX_new()) {
  if (ctx_ == nullptr || EVP_DigestInit_ex(ctx_, md_of(algorithm), nullptr) != 1) {
    EVP_MD_CTX_free(ctx_);
    throw std::runtime_error("digest initialisation failed");
  }
}

Digest::~Digest() { EVP_MD_CTX_free(ctx_); }

Digest& Digest::reset() {
  if (EVP_DigestInit_ex(ctx_, md_of(algorithm_), nullptr) != 1)
    throw std::runtime_error("digest initialisation failed");
  return *this;
}

Digest& Digest::update(ByteView data) {
  // An empty view may carry a null pointer; skipping it leaves the digest unchanged.
  if (!data.empty() && EVP_DigestUpdate(ctx_, data.data(), data.size()) != 1)
    throw std::runtime_error("digest update failed");
  return *this;
}

void Digest::finish(std::span<uint8_t> out) {
  int rc;
  if (algorithm_ == Algorithm::Sha256) {
    // EVP_DigestFinal_ex is not told the buffer size and writes the full digest, so a shorter span
    // would be overrun.
    if (out.size() != 32) throw std::runtime_error("SHA-256 output must be 32 octets");
    rc = EVP_DigestFinal_ex(ctx_, out.data(), nullptr);
  } else {
    rc = EVP_DigestFinalXOF(ctx_, out.data(), out.size());
  }
  if (rc != 1) throw std::runtime_error("digest finalisation failed");
}

std::array<uint8_t, 32> sha256(ByteView data) {
  std::array<uint8_t, 32> out{};
  Digest(Digest::Algorithm::Sha256).update(data).finish(out);
  return out;
}

Bytes shake256(ByteView data, size_t out_len) {
  Bytes out(out_len);
  Digest(Digest::Algorithm::Shake256).update(data).finish(out);
  return out;
}

}  // namespace quorv::crypto
