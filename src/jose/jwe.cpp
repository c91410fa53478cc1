#include "jose/jwe.hpp"

namespace quorv::jose {

Result<std::string, JoseError> jose_general_encrypt_json(std::string, std::string, std::string,
                                                         std::string, std::string,
                                                         std::optional<std::string>) {
  return make_err(jose_error(JoseError::Kind::GeneralEncryptJson, "not available yet"));
}

Result<std::string, JoseError> jose_decrypt_json(std::string, std::string) {
  return make_err(jose_error(JoseError::Kind::DecryptJson, "not available yet"));
}

}  // namespace quorv::jose
