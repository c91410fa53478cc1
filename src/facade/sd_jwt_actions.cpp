// The SD-JWT actions: payload members to the SD-JWT operations, results as
// compact JSON with snake_case member names.

#include <optional>
#include <string>
#include <vector>

#include "facade/actions.hpp"
#include "sd_jwt/sd_jwt.hpp"

namespace quorv::facade {
namespace {

// The string elements of an array member, in order; others are skipped.
FacadeResult<std::vector<std::string>> require_text_list(const json::Json& payload,
                                                         std::string_view name) {
  // Only a member that is not an array fails. An empty array, or one without strings, gives an
  // empty list: ["a", 1, "b"] yields "a" and "b".
  const json::Json* array = QUORV_TRY(require_array(payload, name));
  std::vector<std::string> texts;
  for (const auto& element : *array)
    if (element.is_string()) texts.push_back(element.get<std::string>());
  return texts;
}

// Absent or null: none; any other value as compact JSON text.
std::optional<std::string> optional_json_text(const json::Json& payload, std::string_view name) {
  // Null counts as none here, whereas member_json_text would give the text "null". The operation
  // can therefore see that no key was supplied.
  const json::Json* member = json::member(payload, name);
  if (member == nullptr || member->is_null()) return std::nullopt;
  return json::to_string(*member);
}

// Absent or null: none; a string: its text; any other type is refused, since a
// check the caller asked for must not be skipped.
FacadeResult<std::optional<std::string>> optional_checked_str(const json::Json& payload,
                                                              std::string_view name) {
  const json::Json* member = json::member(payload, name);
  if (member == nullptr || member->is_null()) return std::optional<std::string>();
  if (!member->is_string()) {
    std::string text = "invalid '";
    text += name;
    text += "': expected a string";
    return make_err(FacadeError::error(std::move(text)));
  }
  return std::optional<std::string>(member->get<std::string>());
}

// Builds the object by hand in the fixed order verified, claims, error. Claims and error text go
// through the JSON writer, which supplies quoting and escaping. "error" is left out when there is
// none, so a success without claims could read {"verified":true,"claims":{}}.
std::string encode_sd_jwt_verify_result(const sd_jwt::SdJwtVerifyResult& outcome) {
  std::string out = "{\"verified\":";
  out += outcome.verified ? "true" : "false";
  out += ",\"claims\":";
  json::write(outcome.claims, out);
  if (outcome.error) {
    out += ",\"error\":";
    json::write_string(*outcome.error, out);
  }
  out += '}';
  return out;
}

std::string encode_presentation_result(const std::string& presentation) {
  std::string out = "{\"presentation\":";
  // The writer adds the quotes and escapes, so the presentation must not be quoted in the literal
  // above.
  json::write_string(presentation, out);
  out += '}';
  return out;
}

}  // namespace

// Required members are checked in the order "claims", "disclosable", "alg". A missing "jwk" does
// not fail here but reaches the operation as the text null.
FacadeResult<std::string> sd_jwt_issue(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  // Points into the payload, which must stay alive until the operation has run. Only absence is
  // refused here; the type of the claims is left to the operation.
  const json::Json* claims = json::member(payload, "claims");
  if (claims == nullptr) return make_err(FacadeError::error("missing 'claims'"));
  std::vector<std::string> disclosable = QUORV_TRY(require_text_list(payload, "disclosable"));
  std::string jwk = member_json_text(payload, "jwk");
  std::string alg = QUORV_TRY(require_payload_str(payload, "alg"));
  std::optional<json::Json> holder_jwk;
  // The holder key is copied as a JSON value, not as text as in sd_jwt_verify, because this
  // operation takes it in that form. Null counts as no holder key.
  if (const json::Json* holder = json::member(payload, "holderJwk"); holder && !holder->is_null())
    holder_jwk = *holder;
  const json::Json* decoys = json::member(payload, "decoyCount");
  // The count is optional: 3 is passed on as 3, while an absent member or one that is not a
  // non-negative integer gives 0.
  std::uint64_t decoy_count = decoys ? as_unsigned(*decoys).value_or(0) : 0;
  sd_jwt::SdJwtIssueResult issued = QUORV_TRY(failed_as(
      "sd_jwt_issue", sd_jwt::sd_jwt_issue(*claims, disclosable, std::move(jwk), std::move(alg),
                                           std::move(holder_jwk), decoy_count)));
  return sd_jwt::write_sd_jwt_issue_result(issued);
}

// There are two kinds of negative answer. An error from the operation becomes "sd_jwt_verify
// failed: ...", while an outcome with verified false is returned as a normal result, so the caller
// has to read "verified" and not just the call status.
FacadeResult<std::string> sd_jwt_verify(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string presentation = QUORV_TRY(require_payload_str(payload, "presentation"));
  std::string issuer_jwk = member_json_text(payload, "issuerJwk");
  std::optional<std::string> holder_jwk = optional_json_text(payload, "holderJwk");
  // Audience and nonce use the strict reader: a number here ends the call before verification,
  // instead of being dropped and leaving that check out.
  std::optional<std::string> audience = QUORV_TRY(optional_checked_str(payload, "audience"));
  std::optional<std::string> nonce = QUORV_TRY(optional_checked_str(payload, "nonce"));
  sd_jwt::SdJwtVerifyResult outcome = QUORV_TRY(failed_as(
      "sd_jwt_verify",
      sd_jwt::sd_jwt_verify(std::move(presentation), std::move(issuer_jwk), std::move(holder_jwk),
                            std::move(audience), std::move(nonce))));
  return encode_sd_jwt_verify_result(outcome);
}

// The key-binding members are all optional and handed on separately; which combinations are valid
// is for the operation to decide. "disclosuresToReveal" is required, but it may be an empty array.
FacadeResult<std::string> sd_jwt_present(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  std::string sd_jwt_text = QUORV_TRY(require_payload_str(payload, "sdJwt"));
  std::vector<std::string> reveal = QUORV_TRY(require_text_list(payload, "disclosuresToReveal"));
  std::optional<std::string> kb_jwk = optional_json_text(payload, "kbJwk");
  // For this and the two members below, null or a value that is not a string counts as not given.
  std::optional<std::string> kb_alg = optional_payload_str(payload, "kbAlg");
  std::optional<std::string> audience = optional_payload_str(payload, "audience");
  std::optional<std::string> nonce = optional_payload_str(payload, "nonce");
  std::string presentation = QUORV_TRY(
      failed_as("sd_jwt_present",
                sd_jwt::sd_jwt_present(std::move(sd_jwt_text), reveal, std::move(kb_jwk),
                                       std::move(kb_alg), std::move(audience), std::move(nonce))));
  return encode_presentation_result(presentation);
}

}  // namespace quorv::facade
