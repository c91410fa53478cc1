#pragma once
// JWE key management: encrypters and decrypters built from a JWK for one
// key-encryption algorithm, and the wrapping and unwrapping of the content key.

#include <cstdint>
#include <optional>
#include <string>

#include "crypto/ossl.hpp"
#include "jose/error.hpp"
#include "jose/jwk.hpp"
#include "jose/key_material.hpp"
#include "jose/names.hpp"
#include "json/json.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::jose {

// PBES2 iterations that encryption writes (16-byte salt), and the most that
// decryption accepts unless its caller sets another bound.
inline constexpr uint64_t kPbes2WrittenCount = 100000;
inline constexpr uint64_t kDefaultMaxPbes2Count = 100000;

struct JweKey {
  JoseKeyEncryption alg;
  uint64_t max_pbes2_count = kDefaultMaxPbes2Count;  // decryption: the sender picks "p2c"
  std::optional<std::string> kid;
  Bytes secret;          // "k": shared key, wrapping key or password
  crypto::PkeyPtr pkey;  // RSA, EC or OKP key
  const EcCurve* ec = nullptr;
  const char* okp_type = nullptr;  // "X25519" or "X448"

  JweKey() = default;
  JweKey(JweKey&&) = default;
  JweKey& operator=(JweKey&&) = default;
  ~JweKey() { crypto::cleanse(secret); }
};

// Refuses "RSA1_5" before the JWK is looked at.
Result<JweKey, JoseError> encrypter_from_jwk(JoseKeyEncryption alg, const Jwk& jwk);
Result<JweKey, JoseError> decrypter_from_jwk(JoseKeyEncryption alg, const Jwk& jwk);

// "dir" and "ECDH-ES" fix the content key themselves (adding "epk" to the header).
bool fixes_content_key(JoseKeyEncryption alg);
Result<Bytes, std::string> agreed_content_key(const JweKey& key, JoseContentEncryption enc,
                                              json::Json& header);
// Wraps `cek` for one recipient, adding the algorithm's members to its header.
Result<Bytes, std::string> wrap_content_key(const JweKey& key, ByteView cek, json::Json& header);
// The content key of one recipient from its effective header and encrypted key.
Result<Bytes, std::string> unwrap_content_key(const JweKey& key, JoseContentEncryption enc,
                                              const json::Json& header, ByteView encrypted_key);

}  // namespace quorv::jose
