// The JOSE actions: thin adapters from payload members to the JOSE operations.
// JSON-valued members (keys, key lists, payloads, JWS and JWE objects) are
// handed on as compact JSON text; the operations read them.

#include <optional>
#include <string>

#include "facade/actions.hpp"
#include "facade/jose_action_support.hpp"
#include "facade/jose_selectors.hpp"
#include "jose/jose.hpp"

namespace quorv::facade {

// Members are read in a fixed order and the first bad one ends the call: a payload lacking both
// "enc" and "key" is answered with the text about "enc". The cipher runs only once all required
// members have been read.
FacadeResult<std::string> jose_encrypt(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string enc = QUORV_TRY(read_content_encryption(payload));
  std::string key = QUORV_TRY(require_payload_str(payload, "key"));
  std::string iv = QUORV_TRY(require_payload_str(payload, "iv"));
  std::string message = QUORV_TRY(require_payload_str(payload, "message"));
  // Absent, null and non-string values all become empty additional data. jose_decrypt applies the
  // same rule, so leaving "aad" out on both sides gives both operations the same input.
  std::string aad = optional_payload_str(payload, "aad").value_or("");
  jose::RawCiphertext out = QUORV_TRY(
      failed_as("jose_encrypt", jose::jose_encrypt(std::move(enc), std::move(key), std::move(iv),
                                                   std::move(message), std::move(aad))));
  json::Json result = json::Json::object();
  result["ciphertext"] = std::move(out.ciphertext);
  // "tag" is written in either case, as null when the operation returned none, so the result has
  // the same two members each time.
  result["tag"] = out.tag ? json::Json(std::move(*out.tag)) : json::Json(nullptr);
  return write_result(result);
}

// Mirrors jose_encrypt, with "ciphertext" in place of "message". The operation's string is
// returned as it is, without a JSON object around it and without the repeated-member check that
// jose_decrypt_json makes.
FacadeResult<std::string> jose_decrypt(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string enc = QUORV_TRY(read_content_encryption(payload));
  std::string key = QUORV_TRY(require_payload_str(payload, "key"));
  std::string iv = QUORV_TRY(require_payload_str(payload, "iv"));
  std::string ciphertext = QUORV_TRY(require_payload_str(payload, "ciphertext"));
  std::string aad = optional_payload_str(payload, "aad").value_or("");
  // Kept optional rather than defaulted to empty text, so the operation can tell a missing tag
  // from an empty one. The null that jose_encrypt may write for "tag" reads back as missing.
  std::optional<std::string> tag = optional_payload_str(payload, "tag");
  return failed_as("jose_decrypt",
                   jose::jose_decrypt(std::move(enc), std::move(key), std::move(iv),
                                      std::move(ciphertext), std::move(aad), std::move(tag)));
}

// The curve number is turned into its text before the operation is called, so an unknown number
// fails with the selector's message, without the "jose_generate_jwk failed: " prefix.
FacadeResult<std::string> jose_generate_jwk(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string curve = QUORV_TRY(read_named_curve(payload));
  return failed_as("jose_generate_jwk", jose::jose_generate_jwk(std::move(curve)));
}

FacadeResult<std::string> jose_generate_key_pair(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string curve = QUORV_TRY(read_named_curve(payload));
  return failed_as("jose_generate_key_pair", jose::jose_generate_key_pair(std::move(curve)));
}

// "payload" and "jwk" are not checked here: an absent one reaches the operation as the text null.
// A string payload keeps its JSON quotes, so "hi" is handed on as four characters, not two.
FacadeResult<std::string> jose_compact_sign_json(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string alg = QUORV_TRY(read_signing_algorithm(payload));
  std::string typ = signed_token_type(payload);
  return failed_as("jose_compact_sign_json",
                   jose::jose_compact_sign_json(std::move(alg), std::move(typ),
                                                member_json_text(payload, "payload"),
                                                member_json_text(payload, "jwk")));
}

// Takes the same members as jose_compact_sign_json and differs only in the operation called and
// the action name in its errors.
FacadeResult<std::string> jose_flattened_sign_json(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string alg = QUORV_TRY(read_signing_algorithm(payload));
  std::string typ = signed_token_type(payload);
  return failed_as("jose_flattened_sign_json",
                   jose::jose_flattened_sign_json(std::move(alg), std::move(typ),
                                                  member_json_text(payload, "payload"),
                                                  member_json_text(payload, "jwk")));
}

// No "alg" is read here, unlike in the two single-key signers; the operation gets just the type,
// the payload and the key list from "jwks".
FacadeResult<std::string> jose_general_sign_json(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string typ = signed_token_type(payload);
  return failed_as(
      "jose_general_sign_json",
      jose::jose_general_sign_json(std::move(typ), member_json_text(payload, "payload"),
                                   member_json_text(payload, "jwks")));
}

// The JWS is passed on as JSON text, so an object given as "jws" is written out again before the
// operation parses it.
FacadeResult<std::string> jose_verify_json(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string verified = QUORV_TRY(failed_as(
      "jose_verify_json",
      jose::jose_verify_json(member_json_text(payload, "jws"), member_json_text(payload, "jwk"))));
  // Runs only after verification has succeeded, so a failed verification is reported before any
  // repeated member in the payload.
  return verified_text("jose_verify_json", std::move(verified));
}

FacadeResult<std::string> jose_compact_verify_json(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  // Read as a plain string because member_json_text would wrap the compact form in JSON quotes:
  // a.b.c would arrive as "a.b.c", quotes included.
  std::string jws = QUORV_TRY(require_payload_str(payload, "jws"));
  std::string verified = QUORV_TRY(
      failed_as("jose_compact_verify_json",
                jose::jose_compact_verify_json(std::move(jws), member_json_text(payload, "jwk"))));
  return verified_text("jose_compact_verify_json", std::move(verified));
}

}  // namespace quorv::facade
