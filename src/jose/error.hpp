#pragma once
// The one error of the JOSE operations: a kind and a message, displayed as
// the kind's prefix followed by the message. Messages never hold key material.

#include <string>
#include <string_view>

namespace quorv::jose {

struct JoseError {
  enum class Kind {
    NamedCurve,
    GenerateKeyPairJwk,
    GenerateKeyPair,
    Encrypt,
    Decrypt,
    TokenType,
    ContentEncryptionAlgorithm,
    KeyEncryptionAlgorithm,
    SigningAlgorithm,
    GeneralEncryptJson,
    DecryptJson,
    CompactSignJson,
    CompactVerifyJson,
    SignerFromJwk,
    VerifierFromJwk,
    FlattenedSignJson,
    JsonVerify,
    GeneralSignJson,
  };

  Kind kind;
  std::string message;

  static std::string_view prefix(Kind kind);
  std::string display() const { return std::string(prefix(kind)) + message; }
};

inline JoseError jose_error(JoseError::Kind kind, std::string message) {
  return JoseError{kind, std::move(message)};
}

}  // namespace quorv::jose
