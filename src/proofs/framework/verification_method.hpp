#pragma once
// Finding the verification method a proof names: load the document behind its
// id, refuse a revoked key and, unless the document carries the key at its top
// level, frame it down to the key node.

#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "proofs/framework/signature_error.hpp"

namespace quorv::jsonld::signatures {

struct LookupRules {
  json::Json security_context;  // appended to a key document without one, and the frame's
  bool check_framed = true;     // refuse an empty or revoked framed result
  // The key node, expanded with its own context, must have this type (a full
  // IRI); the short form is also taken as the relative IRI it stays where the
  // key's context does not define it (the published key documents).
  std::optional<std::string> key_type;
};

inline constexpr std::string_view kBls12381G2KeyType =
    "https://w3id.org/security#Bls12381G2Key2020";

// All three require a Bls12381G2Key2020 key.
LookupRules default_lookup_rules();  // "https://w3id.org/security/v2"
LookupRules lookup_rules_2020();     // the 2020 contexts list, framed result checked
LookupRules derived_lookup_rules();  // the 2020 contexts list, framed result returned

// A key document whose "id" is not the requested id is refused as not found:
// any document could otherwise lend its key to any method id.
SigResult<json::Json> get_verification_method(const json::Json& proof, const LookupRules& rules,
                                              Session& session);

}  // namespace quorv::jsonld::signatures
