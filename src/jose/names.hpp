#pragma once
// Algorithm, curve and token-type names and their parsers.

#include <string>
#include <string_view>

#include "jose/error.hpp"
#include "util/result.hpp"

namespace quorv::jose {

// Values are the positions published to Node and used by the facade selectors.
enum class JoseSigningAlgorithm {
  Es256,
  Es384,
  Es512,
  Es256k,
  Eddsa,
  Hs256,
  Hs384,
  Hs512,
  Rs256,
  Rs384,
  Rs512,
  Ps256,
  Ps384,
  Ps512,
};

enum class JoseKeyEncryption {
  Dir,
  EcdhEs,
  EcdhEsA128kw,
  EcdhEsA192kw,
  EcdhEsA256kw,
  Rsa1_5,
  RsaOaep,
  RsaOaep256,
  RsaOaep384,
  RsaOaep512,
  Pbes2Hs256A128kw,
  Pbes2Hs384A192kw,
  Pbes2Hs512A256kw,
  A128kw,
  A192kw,
  A256kw,
  A128gcmkw,
  A192gcmkw,
  A256gcmkw,
};

enum class JoseContentEncryption {
  A128gcm,
  A192gcm,
  A256gcm,
  A128cbcHs256,
  A192cbcHs384,
  A256cbcHs512,
};

enum class JoseNamedCurve { P256, P384, P521, Secp256k1, Ed25519, Ed448, X25519, X448 };

enum class TokenType {
  Jwt,
  SdJwt,
  KbJwt,
  DidcommPlain,
  DidcommSigned,
  DidcommEncrypted,
};

inline constexpr int kSigningAlgorithmCount = 14;
inline constexpr int kKeyEncryptionCount = 19;
inline constexpr int kContentEncryptionCount = 6;
inline constexpr int kNamedCurveCount = 8;

// Canonical texts: "EDDSA" for Eddsa, "SECP256K1", "ED25519", ... for curves.
std::string_view canonical_text(JoseSigningAlgorithm alg);
std::string_view canonical_text(JoseKeyEncryption alg);
std::string_view canonical_text(JoseContentEncryption enc);
std::string_view canonical_text(JoseNamedCurve curve);
std::string_view canonical_text(TokenType typ);

// The registered JWS "alg" name ("EdDSA" for Eddsa).
std::string_view jws_name(JoseSigningAlgorithm alg);
// The JWK "crv" name ("P-256", "secp256k1", "Ed25519", ...).
std::string_view jwk_curve_name(JoseNamedCurve curve);

Result<JoseSigningAlgorithm, JoseError> parse_signing_algorithm(std::string text);
Result<JoseKeyEncryption, JoseError> parse_key_encryption(std::string text);
// Case-insensitive (full Unicode upper-casing before matching).
Result<JoseContentEncryption, JoseError> parse_content_encryption(std::string text);
Result<JoseNamedCurve, JoseError> parse_named_curve(std::string text);
Result<TokenType, JoseError> parse_token_type(std::string text);

}  // namespace quorv::jose
