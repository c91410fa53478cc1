#pragma once
// Finding the verification method a proof names: load the document behind its
// id, refuse a revoked key and, unless the document carries the key at its top
// level, frame it down to the key node.

#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "proofs/framework/signature_error.hpp"

namespace quorv::jsonld::signatures {

struct LookupRules {
  json::Json security_context;  // appended to a key document without one, and the frame's
  bool check_framed = true;     // refuse an empty or revoked framed result
};

LookupRules default_lookup_rules();  // "https://w3id.org/security/v2"
LookupRules lookup_rules_2020();     // the 2020 contexts list, framed result checked
LookupRules derived_lookup_rules();  // the 2020 contexts list, framed result returned

// A key document whose "id" is not the requested id is refused as not found:
// any document could otherwise lend its key to any method id.
SigResult<json::Json> get_verification_method(const json::Json& proof, const LookupRules& rules,
                                              Session& session);

}  // namespace quorv::jsonld::signatures
