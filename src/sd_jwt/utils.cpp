/*
 * Supplies the text forms that disclosures rely on: random salts and digests, both as base64url,
 * and the lookup from an algorithm name to its enum value. Names match exactly, so "SHA-256" is
 * not recognised.
 */
#include "sd_jwt/utils.hpp"

#include <stdexcept>

#include "crypto/ossl.hpp"
#include "util/codecs.hpp"

namespace quorv::sd_jwt {

std::optional<DigestAlg> parse_digest_alg(std::string_view name) {
  if (name == "sha-256") return DigestAlg::Sha256;
  if (name == "sha-384") return DigestAlg::Sha384;
  if (name == "sha-512") return DigestAlg::Sha512;
  return std::nullopt;
}

std::string generate_salt() {
  auto bytes = crypto::random_bytes(16);
  // A random source that fails is an unrecoverable fault, not an input error.
  if (!bytes.ok()) throw std::runtime_error("random generator failed: " + bytes.error());
  return codec::base64url_encode(*bytes);
}

// Hashes the bytes of the text as given, so issuer, holder and verifier must pass identical text
// to get equal digests.
std::string disclosure_digest(std::string_view text, DigestAlg alg) {
  const char* md = alg == DigestAlg::Sha512   ? "SHA512"
                   : alg == DigestAlg::Sha384 ? "SHA384"
                                              : "SHA256";
  return codec::base64url_encode(crypto::sha2(md, as_bytes(text)));
}

}  // namespace quorv::sd_jwt
