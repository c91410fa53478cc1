/*
 * Gives each error kind the fixed text that JoseError::display puts before the message: a Decrypt
 * error with the message "bad tag" reads "Jose decrypt: bad tag". The texts are string literals,
 * so the returned views stay valid for the whole run.
 */
#include "jose/error.hpp"

namespace quorv::jose {

std::string_view JoseError::prefix(Kind kind) {
  // There is no default case, so compilers that warn about unhandled enumerators point here when a
  // kind is added.
  switch (kind) {
    case Kind::NamedCurve:
      return "Jose named curve: ";
    case Kind::GenerateKeyPairJwk:
      return "Jose generate key pair JWK: ";
    case Kind::GenerateKeyPair:
      return "Jose generate key pair: ";
    case Kind::Encrypt:
      return "Jose encrypt: ";
    case Kind::Decrypt:
      return "Jose decrypt: ";
    case Kind::TokenType:
      return "Jose token type: ";
    case Kind::ContentEncryptionAlgorithm:
      return "Jose content encryption algorithm: ";
    case Kind::KeyEncryptionAlgorithm:
      return "Jose key encryption algorithm: ";
    case Kind::SigningAlgorithm:
      return "Jose signing algorithm: ";
    case Kind::GeneralEncryptJson:
      return "Jose general encrypt json: ";
    case Kind::DecryptJson:
      return "Jose decrypt json: ";
    case Kind::CompactSignJson:
      return "Jose compact sign json: ";
    case Kind::CompactVerifyJson:
      return "Jose compact verify json: ";
    case Kind::SignerFromJwk:
      return "Jose signer from JWK: ";
    case Kind::VerifierFromJwk:
      return "Jose verifier from JWK: ";
    case Kind::FlattenedSignJson:
      return "Jose flattened sign json: ";
    case Kind::JsonVerify:
      return "Jose json verify: ";
    case Kind::GeneralSignJson:
      return "Jose general sign json: ";
  }
  // Reached only with a value that is no enumerator; display then shows the message alone.
  return "";
}

}  // namespace quorv::jose
