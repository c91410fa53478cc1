#pragma once
// JWE in the general JSON serialization (encryption) and in the general or
// flattened one (decryption).

#include <optional>
#include <string>

#include "jose/error.hpp"
#include "jose/key_management.hpp"
#include "util/result.hpp"

namespace quorv::jose {

Result<std::string, JoseError> jose_general_encrypt_json(std::string alg, std::string enc,
                                                         std::string typ, std::string payload,
                                                         std::string recipients,
                                                         std::optional<std::string> aad);

struct JweDecryptOptions {
  // PBES2 work a JWE may ask for: its sender picks the iteration count "p2c".
  uint64_t max_pbes2_count = kDefaultMaxPbes2Count;
};

Result<std::string, JoseError> jose_decrypt_json(std::string jwe, std::string jwk,
                                                 const JweDecryptOptions& options = {});

}  // namespace quorv::jose
