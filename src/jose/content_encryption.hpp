#pragma once
// Raw content encryption with a caller-given key and IV (hex), message,
// ciphertext and tag in standard base64.

#include <optional>
#include <string>

#include "jose/error.hpp"
#include "util/result.hpp"

namespace quorv::jose {

struct RawCiphertext {
  std::string ciphertext;
  std::optional<std::string> tag;
};

Result<RawCiphertext, JoseError> jose_encrypt(std::string enc, std::string key_hex,
                                              std::string iv_hex, std::string message_b64,
                                              std::string aad);

// The plaintext in standard base64.
Result<std::string, JoseError> jose_decrypt(std::string enc, std::string key_hex,
                                            std::string iv_hex, std::string ciphertext_b64,
                                            std::string aad, std::optional<std::string> tag_b64);

}  // namespace quorv::jose
