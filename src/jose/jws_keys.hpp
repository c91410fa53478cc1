#pragma once
// JWS signers and verifiers built from a JWK for one algorithm.

#include <memory>
#include <optional>
#include <string>

#include "jose/error.hpp"
#include "jose/jwk.hpp"
#include "jose/names.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::jose {

class JwsKey;  // the OpenSSL key or HMAC secret

class JwsSigner {
 public:
  JwsSigner(JoseSigningAlgorithm alg, std::optional<std::string> key_id,
            std::shared_ptr<JwsKey> key);
  JoseSigningAlgorithm algorithm() const { return alg_; }
  std::string_view name() const { return jws_name(alg_); }
  const std::optional<std::string>& key_id() const { return key_id_; }
  // The JWS form of the signature (R||S for ECDSA).
  Result<Bytes, std::string> sign(ByteView message) const;

 private:
  JoseSigningAlgorithm alg_;
  std::optional<std::string> key_id_;
  std::shared_ptr<JwsKey> key_;
};

class JwsVerifier {
 public:
  JwsVerifier(JoseSigningAlgorithm alg, std::optional<std::string> key_id,
              std::shared_ptr<JwsKey> key);
  JoseSigningAlgorithm algorithm() const { return alg_; }
  std::string_view name() const { return jws_name(alg_); }
  const std::optional<std::string>& key_id() const { return key_id_; }
  // Fails with a description when the signature does not verify.
  Result<void, std::string> verify(ByteView message, ByteView signature) const;

 private:
  JoseSigningAlgorithm alg_;
  std::optional<std::string> key_id_;
  std::shared_ptr<JwsKey> key_;
};

Result<JwsSigner, JoseError> signer_from_jwk(JoseSigningAlgorithm alg, const Jwk& jwk);
Result<JwsVerifier, JoseError> verifier_from_jwk(JoseSigningAlgorithm alg, const Jwk& jwk);

}  // namespace quorv::jose
