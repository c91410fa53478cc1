#pragma once
// The framework's top-level operations: sign a document, derive a
// selective-disclosure document, verify a document's proofs.

#include <optional>

#include "proofs/bbs_2020/bbs_signature_2020.hpp"
#include "proofs/bbs_2020/bbs_signature_proof_2020.hpp"

namespace quorv::jsonld::signatures {

SigResult<json::Json> sign(json::Json document, const BbsBlsSignature2020& suite,
                           const ProofPurpose& purpose, Session& session);

SigResult<json::Json> derive_signature_proof(const json::Json& document,
                                             const json::Json& reveal_document,
                                             std::optional<Bytes> nonce, Session& session);

// Tries the BbsBlsSignature2020, BbsBlsSignatureProof2020 and
// BbsBlsHolderBoundSignatureProof2022 proofs whose
// "proofPurpose" matches the purpose, in order; the first that verifies is
// validated against the purpose.
SigResult<ProofResult> verify_derived_proofs(const json::Json& document,
                                             const ProofPurpose& purpose, Session& session);

// One derived proof: statements from the proof copy typed as the signature it
// was made from, document statements with their placeholders turned back and
// sorted, the key's proof check, then the purpose.
ProofResult verify_derived_proof(const json::Json& proof, const json::Json& document,
                                 const ProofPurpose& purpose, Session& session,
                                 bool holder_bound = false);

// The caller's "nonce": standard base64 decoded when it decodes, else its
// UTF-8 bytes; absent or not a string gives none.
std::optional<Bytes> proof_nonce_bytes(const json::Json& options);

// Whether a proof type is one of a family's three spellings.
bool type_in_family(std::string_view type, std::string_view name);

}  // namespace quorv::jsonld::signatures
