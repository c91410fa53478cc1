// The JWE actions: general JSON encryption and JSON decryption.

#include <optional>
#include <string>

#include "facade/actions.hpp"
#include "facade/jose_action_support.hpp"
#include "facade/jose_selectors.hpp"
#include "jose/jose.hpp"

namespace quorv::facade {

// "alg" is looked up among the key encryptions here, not the signing algorithms, so a number valid
// for a signing action may mean something else or be refused. The token type follows the encrypted
// variant of the DIDComm flag.
FacadeResult<std::string> jose_general_encrypt_json(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string alg = QUORV_TRY(read_key_encryption(payload));
  std::string enc = QUORV_TRY(read_content_encryption(payload));
  std::string typ = encrypted_token_type(payload);
  return failed_as(
      "jose_general_encrypt_json",
      jose::jose_general_encrypt_json(std::move(alg), std::move(enc), std::move(typ),
                                      member_json_text(payload, "payload"),
                                      member_json_text(payload, "recipients"), std::nullopt));
}

FacadeResult<std::string> jose_decrypt_json(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string plaintext = QUORV_TRY(failed_as(
      "jose_decrypt_json",
      jose::jose_decrypt_json(member_json_text(payload, "jwe"), member_json_text(payload, "jwk"))));
  // The plaintext passes the same repeated-member check as a verified payload, and only after
  // decryption has succeeded.
  return verified_text("jose_decrypt_json", std::move(plaintext));
}

}  // namespace quorv::facade
