#include "proofs/framework/verification_method.hpp"

#include "proofs/framework/jsonld_services.hpp"
#include "proofs/framework/proof_node.hpp"

namespace quorv::jsonld::signatures {
namespace {

json::Json contexts_2020() {
  return json::Json::array(
      {"https://w3id.org/security/v2", "https://w3id.org/security/suites/jws-2020/v1"});
}

bool id_is(const json::Json& doc, const std::string& id) {
  const json::Json* v = json::member(doc, "id");
  return v && v->is_string() && *v == id;
}

}  // namespace

LookupRules default_lookup_rules() { return {json::Json("https://w3id.org/security/v2"), true}; }
LookupRules lookup_rules_2020() { return {contexts_2020(), true}; }
LookupRules derived_lookup_rules() { return {contexts_2020(), false}; }

SigResult<json::Json> get_verification_method(const json::Json& proof, const LookupRules& rules,
                                              Session& session) {
  const json::Json* ref = json::member(proof, "verificationMethod");
  if (ref && ref->is_object()) ref = json::member(*ref, "id");
  if (!ref || !ref->is_string())
    return make_err(SignatureError(SignatureError::Kind::NoVerificationMethod));
  const std::string id = ref->get<std::string>();
  const SignatureError not_found(SignatureError::Kind::VerificationMethodNotFound, id);

  json::Json key = QUORV_TRY(load_json_document(id, session));
  if (key.is_null()) return make_err(not_found);
  if (json::member(key, "revoked"))
    return make_err(SignatureError(SignatureError::Kind::VerificationMethodRevoked));
  if (json::member(key, "publicKeyBase58") || json::member(key, "publicKeyJwk")) {
    if (!id_is(key, id)) return make_err(not_found);
    return key;
  }
  if (key.is_object() && !key.contains("@context")) key["@context"] = rules.security_context;
  json::Json frame = json::Json::object();
  frame["@context"] = rules.security_context;
  frame["@embed"] = "@always";
  frame["id"] = id;
  json::Json options = json::Json::object();
  options["compactToRelative"] = false;
  json::Json framed = QUORV_TRY(frame_document(std::move(key), frame, options, session));
  const bool empty = framed.is_null() || (framed.is_object() && framed.empty());
  if (rules.check_framed) {
    if (empty) return make_err(not_found);
    if (json::member(framed, "revoked"))
      return make_err(SignatureError(SignatureError::Kind::VerificationMethodRevoked));
  }
  if (!empty && !id_is(framed, id)) return make_err(not_found);
  return framed;
}

}  // namespace quorv::jsonld::signatures
