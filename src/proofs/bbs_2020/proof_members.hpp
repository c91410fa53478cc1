#pragma once
// A proof member that takes no part in the signed proof options is refused at
// verification, not ignored: "jws" and "signatureValue" (removed before the
// proof is canonicalized) always, and the proof's own "@context" unless the
// proof reads under it as under the document's, the context it is signed with.

#include <string>
#include <vector>

#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "proofs/framework/signature_error.hpp"

namespace quorv::jsonld::signatures {

// `signed_statements` are the proof's statements, made from `signed_form` (a
// derived proof with the signature's type and no nonce; the proof itself when
// null). UnsignedProofMembers names the members in the proof's order.
SigResult<void> check_proof_members(const json::Json& proof, const json::Json& document,
                                    const std::vector<std::string>& signed_statements,
                                    Session& session, const json::Json* signed_form = nullptr);

}  // namespace quorv::jsonld::signatures
