/*
 * Resolves the verification method named by a proof to a key node. get_verification_method loads
 * the document behind the id, refuses a revoked key, then either takes the document itself when it
 * has key material at its top level or frames it down to the node with that id. Both paths end in
 * the same type check, which expands the node and compares IRIs instead of trusting the plain
 * "type" text. LookupRules selects the context, the key type and whether the framed result is
 * checked.
 */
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

// The short name of a type IRI: what follows its last '#' or '/'.
std::string_view short_name(std::string_view iri) {
  const size_t cut = iri.find_last_of("#/");
  return cut == std::string_view::npos ? iri : iri.substr(cut + 1);
}

bool has_type(const json::Json& node, std::string_view type) {
  const json::Json* types = json::member(node, "@type");
  // Expanded JSON-LD holds "@type" as an array, so nodes must be expanded before they come here.
  if (!types || !types->is_array()) return false;
  for (const auto& t : *types)
    if (t.is_string() && (t == type || t == short_name(type))) return true;
  return false;
}

// Whether the node with the method's id is of the key type once the method is
// expanded with its own context: a changed or removed "type", or a context
// that makes the type another IRI, does not pass.
SigResult<bool> of_key_type(json::Json method, const std::string& id, std::string_view type,
                            const json::Json& security_context, Session& session) {
  // A key document without a context reads under the suite's security
  // context, as the framed lookup reads it (the published did:key keys).
  if (method.is_object() && !method.contains("@context")) method["@context"] = security_context;
  json::Json expanded = QUORV_TRY(expand_document(method, session));
  auto matches = [&](const json::Json& node) {
    const json::Json* node_id = json::member(node, "@id");
    return node_id && node_id->is_string() && *node_id == id && has_type(node, type);
  };
  // The node may stand at the top or directly inside a top-level "@graph"; deeper nesting is not
  // searched. Id and type must match on the same node, so another node's type cannot stand in.
  for (const auto& node : expanded) {
    if (matches(node)) return true;
    const json::Json* graph = json::member(node, "@graph");
    if (graph && graph->is_array())
      for (const auto& inner : *graph)
        if (matches(inner)) return true;
  }
  return false;
}

}  // namespace

LookupRules default_lookup_rules() {
  return {json::Json("https://w3id.org/security/v2"), true, std::string(kBls12381G2KeyType)};
}
LookupRules lookup_rules_2020() { return {contexts_2020(), true, std::string(kBls12381G2KeyType)}; }
LookupRules derived_lookup_rules() {
  return {contexts_2020(), false, std::string(kBls12381G2KeyType)};
}

SigResult<json::Json> get_verification_method(const json::Json& proof, const LookupRules& rules,
                                              Session& session) {
  const json::Json* ref = json::member(proof, "verificationMethod");
  // The proof may give the method as a string or as an object; for an object, its "id" is used
  // from here on.
  if (ref && ref->is_object()) ref = json::member(*ref, "id");
  if (!ref || !ref->is_string())
    return make_err(SignatureError(SignatureError::Kind::NoVerificationMethod));
  const std::string id = ref->get<std::string>();
  const SignatureError not_found(SignatureError::Kind::VerificationMethodNotFound, id);

  json::Json key = QUORV_TRY(load_json_document(id, session));
  if (key.is_null()) return make_err(not_found);
  if (json::member(key, "revoked"))
    return make_err(SignatureError(SignatureError::Kind::VerificationMethodRevoked));
  auto typed = [&](json::Json method) -> SigResult<json::Json> {
    // The check works on its own copy, so a context added there for expansion does not show up in
    // the returned method.
    if (rules.key_type &&
        !QUORV_TRY(of_key_type(method, id, *rules.key_type, rules.security_context, session)))
      return make_err(not_found);
    return method;
  };
  // Key material at the top level means the document is the key itself, so framing is skipped, but
  // the id must still equal the requested one.
  if (json::member(key, "publicKeyBase58") || json::member(key, "publicKeyJwk")) {
    if (!id_is(key, id)) return make_err(not_found);
    return typed(std::move(key));
  }
  // Without a context the plain member names would have no IRIs, and framing would lose them.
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
  // With check_framed off, an empty result skips this id test and goes on to typed, which still
  // asks for an expanded node with the id and type when key_type is set.
  if (!empty && !id_is(framed, id)) return make_err(not_found);
  return typed(std::move(framed));
}

}  // namespace quorv::jsonld::signatures
