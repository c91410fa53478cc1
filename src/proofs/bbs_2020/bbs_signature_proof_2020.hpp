#pragma once
// BbsBlsSignatureProof2020: a selective-disclosure proof of a BbsBlsSignature2020
// signature, revealing the proof's statements and those the reveal frame keeps.

#include <optional>

#include "proofs/bbs_2020/bbs_signature_2020.hpp"

namespace quorv::jsonld::signatures {

struct BbsBlsSignatureProof2020 {
  std::string type = "BbsBlsSignatureProof2020";
  std::string proof_value_key = "proofValue";
};

// {"document": framed document, "proof": derived proof node}
SigResult<json::Json> derive_bbs_proof_2020(const BbsBlsSignatureProof2020& suite,
                                            const json::Json& document, const json::Json& proof,
                                            const json::Json& reveal_document,
                                            std::optional<Bytes> nonce, Session& session);

SigResult<json::Json> get_derived_proof_verification_method(const json::Json& proof,
                                                            Session& session);

// The derivation's revealed indexes: 0..p-1, then p + the first k with T[k] == R[j].
std::optional<std::vector<uint64_t>> reveal_indexes(size_t offset,
                                                    const std::vector<std::string>& placeholders,
                                                    const std::vector<std::string>& reveal,
                                                    std::string* missing);

// What a derived proof carries over from the signed proof: every member the
// signature covers ("verificationMethod", "proofPurpose" and "created" first,
// null where absent, then the others in the proof's order), so that it reads
// as signed. The signature's "type", its value and "@context" (signed as the
// document's) are not carried; a signed "nonce" is refused, as the derived
// proof's own nonce takes that member.
SigResult<json::Json> carried_proof_members(const json::Json& signature_proof);

// A derived proof: its type, proof and nonce in standard base64, and the
// carried members.
json::Json derived_proof_node(std::string_view type, const json::Json& carried,
                              const Bytes& proof_bytes, const Bytes& nonce);

// A fresh random nonce of 50 bytes.
SigResult<Bytes> random_nonce();

}  // namespace quorv::jsonld::signatures
