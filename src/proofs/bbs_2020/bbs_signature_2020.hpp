#pragma once
// The BbsBlsSignature2020 suite: one BBS+ signature over the canonical
// statements of the proof (without its signature members) and of the document.

#include <optional>
#include <string>

#include "proofs/bbs_2020/bbs_suite.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_pair.hpp"

namespace quorv::jsonld::signatures {

class BbsBlsSignature2020 final : public BbsSuite {
 public:
  // The ordinary construction: the proof template, the key pair's id as the
  // verification method unless one is given, now unless a date is given.
  BbsBlsSignature2020(Bls12381G2KeyPair key_pair, std::optional<std::string> verification_method,
                      std::optional<util::UtcTime> date);
  // No key material, an empty template: canonicalizes and verifies only.
  static BbsBlsSignature2020 make_default();

  std::string type() const override { return "BbsBlsSignature2020"; }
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

  SigResult<std::vector<std::string>> document_statements(const json::Json& document,
                                                          Session& session) const;
  SigResult<std::vector<std::string>> proof_statements(const json::Json& proof,
                                                       const json::Json& document,
                                                       Session& session) const;
  const Bls12381G2KeyPair& key_pair() const { return key_pair_; }

 private:
  BbsBlsSignature2020() = default;
  Bls12381G2KeyPair key_pair_;
};

// Standard base64 of a proof member, decoded; the member absent or not a
// string is MissingKey(name).
SigResult<Bytes> proof_value_bytes(const json::Json& proof, std::string_view name);

// The statements of a proof copy: "@context" set to the document's (or the
// security context), "proofValue", "jws" and "signatureValue" removed.
json::Json proof_without_value(const json::Json& proof, const json::Json& document);

}  // namespace quorv::jsonld::signatures
