#pragma once
// The holder-bound suites: BbsBlsHolderBoundSignature2022 signs a credential
// together with messages the holder committed to and the issuer never sees;
// the holder unblinds the signature, verifies it, and derives
// BbsBlsHolderBoundSignatureProof2022 proofs from it.

#include <optional>
#include <string>
#include <vector>

#include "proofs/bbs_2020/bbs_signature_2020.hpp"

namespace quorv::jsonld::signatures {

inline constexpr std::string_view kBoundContext = "https://schema.quorv.example/bbsBoundv1.json";

// The issuer's key pair with the holder's commitment, the indexes it covers,
// and what proves the holder knows its opening: the challenge hash and proof of
// hidden messages of the commitment, made for the issuer's nonce.
struct BoundBls12381G2KeyPair {
  Bls12381G2KeyPair key;
  Bytes commitment;
  std::vector<uint64_t> blinded;
  std::optional<Bytes> challenge_hash;
  std::optional<Bytes> proof_of_hidden_messages;
  std::optional<Bytes> nonce;
};

class BbsBlsHolderBoundSignature2022 final : public BbsSuite {
 public:
  // The issuing suite.
  BbsBlsHolderBoundSignature2022(BoundBls12381G2KeyPair key,
                                 std::optional<std::string> verification_method,
                                 std::optional<util::UtcTime> date);
  // No key material; the holder's inputs when it verifies.
  static BbsBlsHolderBoundSignature2022 make_default(
      std::optional<Bytes> blinding_factor = std::nullopt,
      std::optional<std::vector<Bytes>> blinded_messages = std::nullopt);

  std::string type() const override { return "BbsBlsHolderBoundSignature2022"; }
  bool match_proof(const json::Json& proof) const override;
  SigResult<json::Json> get_verification_method(const json::Json& proof,
                                                Session& session) const override;
  SigResult<json::Json> sign(const std::vector<std::string>& statements,
                             const json::Json& proof) const override;
  SigResult<bool> verify_signature(const std::vector<std::string>& statements,
                                   const json::Json& proof) const override;
  SigResult<bool> ensure_suite_context(json::Json& document, bool add) const override;
  ProofResult verify_proof(const json::Json& proof, const json::Json& document,
                           Session& session) const override;

 private:
  BbsBlsHolderBoundSignature2022() = default;
  SigResult<Bytes> blind_sign(const std::vector<std::string>& messages) const;

  Bls12381G2KeyPair key_;
  std::optional<BoundBls12381G2KeyPair> bound_;  // the issuing suite's signer
  std::optional<Bytes> blinding_factor_;
  std::optional<std::vector<Bytes>> blinded_messages_;
};

// {"knownMessageCount", "nonce"}: what the holder needs to commit.
SigResult<json::Json> create_blind_sign_commitment_context(
    const BbsBlsHolderBoundSignature2022& suite, const json::Json& document,
    const ProofPurpose& purpose, Session& session);

SigResult<json::Json> sign_holder_bound(json::Json document,
                                        const BbsBlsHolderBoundSignature2022& suite,
                                        const ProofPurpose& purpose, Session& session);

SigResult<ProofResult> verify_holder_bound(const json::Json& document, const ProofPurpose& purpose,
                                           const Bytes& blinding_factor,
                                           const std::vector<Bytes>& blinded_messages,
                                           Session& session);

// What the holder derives with; a caller may lack either.
struct HolderBoundProofSuite {
  std::optional<Bytes> blinding_factor;
  std::optional<std::vector<Bytes>> blinded_messages;
};

struct HolderBoundDerivation {
  json::Json document;  // the framed reveal document
  json::Json proof;     // its BbsBlsHolderBoundSignatureProof2022 node
};

// From `proof`, a BbsBlsHolderBoundSignature2022 proof of `document` (the
// credential without its proofs), a proof that reveals what `reveal_document`
// frames. The factor and the messages are checked first, then the proof's type.
SigResult<HolderBoundDerivation> derive_holder_bound_proof(
    HolderBoundProofSuite suite, const json::Json& document, const json::Json& proof,
    const json::Json& reveal_document, std::optional<Bytes> nonce, Session& session);

// The first holder-bound proof of `document`, derived from with the holder's inputs.
SigResult<json::Json> derive_holder_bound_signature_proof(
    const json::Json& document, const json::Json& reveal_document, std::optional<Bytes> nonce,
    Bytes blinding_factor, std::vector<Bytes> blinded_messages, Session& session);

}  // namespace quorv::jsonld::signatures
