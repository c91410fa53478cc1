#pragma once
// JWS signing (compact, flattened, general) and verification (compact, JSON).

#include <optional>
#include <string>

#include "jose/error.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::jose {

// A decoded protected header, as JWS verification and JWE decryption read it.
struct Protected {
  std::optional<std::string> alg;
  std::optional<std::string> typ;
  std::optional<std::string> enc;
};
// Fails with DecryptJson "Protected from Bytes. error: {} " whatever the caller.
Result<Protected, JoseError> read_protected(ByteView bytes);

Result<std::string, JoseError> jose_compact_sign_json(std::string alg, std::string typ,
                                                      std::string payload, std::string jwk);
Result<std::string, JoseError> jose_flattened_sign_json(std::string alg, std::string typ,
                                                        std::string payload, std::string jwk);
Result<std::string, JoseError> jose_general_sign_json(std::string typ, std::string payload,
                                                      std::string jwks);

// Both return the verified payload as text.
Result<std::string, JoseError> jose_compact_verify_json(std::string jws, std::string jwk);
Result<std::string, JoseError> jose_verify_json(std::string jws, std::string jwk);

}  // namespace quorv::jose
