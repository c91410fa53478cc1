// Verification of base and derived proofs, told apart by their CBOR tag.

#include <algorithm>

#include "proofs/bbs_2023/bbs_2023.hpp"
#include "proofs/bbs_2023/canonicalize.hpp"
#include "proofs/bbs_2023/keys.hpp"
#include "proofs/bbs_2023/proof_value.hpp"
#include "proofs/bbs_2023/read_base_proof.hpp"
#include "proofs/bbs_2023/support.hpp"
#include "schemes/bbs_ietf/ciphersuite.hpp"
#include "schemes/bbs_ietf/proof.hpp"
#include "schemes/bbs_ietf/sign.hpp"

namespace quorv::bbs_2023 {

namespace {

using Kind = Bbs2023Error::Kind;
using json::Json;

VerifyResult rejected(std::string why) { return VerifyResult{false, std::move(why)}; }

// The document under verification could not be processed as the signer's
// was (JSON-LD refuses it, content no statement covers, a pointer of the
// proof that names nothing in it): it is no document that was signed, so the
// answer is false with why, as for any other change after signing.
VerifyResult unprocessed(const Bbs2023Error& error) { return rejected(error.display()); }

struct VerifierKey {
  bbs_ietf::G2Point point;
  Bytes bytes;
};

Bbs2023Result<VerifierKey> verifier_key(const VerifyOptions& options, std::string_view proof_kind) {
  if (!options.public_key) {
    return fail(Kind::Verification,
                "public key required for " + std::string(proof_kind) + " proof verification");
  }
  Bytes bytes = QUORV_TRY(decode_hex(*options.public_key, Kind::Verification, "public key"));
  auto key = read_public_key(bytes);
  if (!key) return fail(Kind::Verification, "invalid public key: " + key.error().display());
  return VerifierKey{*key, std::move(bytes)};
}

// The proof options as the proof node states them; absent ones are empty.
ProofOptions stated_options(const Json& node) {
  return ProofOptions{text_member(node, "verificationMethod").value_or(""),
                      text_member(node, "proofPurpose").value_or(""),
                      text_member(node, "created").value_or("")};
}

// Members that the proof value or the proof configuration covers; a verifier
// that read any other (expires, domain, challenge, ...) would take values the
// signer never set.
constexpr std::string_view kCoveredMembers[] = {"type",         "cryptosuite",        "created",
                                                "proofPurpose", "verificationMethod", "proofValue"};

// The other members of the proof node, in its order, or nullopt.
std::optional<std::string> uncovered_members(const Json& node) {
  std::string names;
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (std::find(std::begin(kCoveredMembers), std::end(kCoveredMembers), it.key()) !=
        std::end(kCoveredMembers)) {
      continue;
    }
    if (!names.empty()) names += ", ";
    names += it.key();
  }
  if (names.empty()) return std::nullopt;
  return names;
}

// The verifier's expectations; nullopt when they hold.
std::optional<std::string> unexpected(const VerifyOptions& options, const ProofOptions& stated) {
  const std::string purpose = options.proof_purpose.value_or(std::string(kDefaultProofPurpose));
  if (stated.proof_purpose != purpose) return "unexpected proof purpose: " + stated.proof_purpose;
  if (options.verification_method && stated.verification_method != *options.verification_method) {
    return "unexpected verification method: " + stated.verification_method;
  }
  return std::nullopt;
}

Bbs2023Result<VerifyResult> verify_base(const VerifyOptions& options, const Json& document,
                                        const Json& node, ByteView bytes, const Session& session) {
  BaseProof proof = QUORV_TRY(decode_base_proof(bytes));
  const VerifierKey key = QUORV_TRY(verifier_key(options, "base"));
  auto signature = read_signature(proof.signature);
  if (!signature) {
    return fail(Kind::Verification, "invalid signature: " + signature.error().display());
  }
  if (proof.hmac_key.size() != 32) return fail(Kind::Verification, "HMAC key must be 32 bytes");
  const ProofOptions stated = stated_options(node);
  if (auto why = unexpected(options, stated)) return rejected(*why);
  if (options.presentation_header && !options.presentation_header->empty()) {
    return rejected("presentation header mismatch");
  }

  auto canonical = CanonicalDocument::create(document, proof.hmac_key, session);
  if (!canonical) return unprocessed(canonical.error());
  auto mandatory = canonical->select(proof.mandatory_pointers, session);
  if (!mandatory) return unprocessed(mandatory.error());
  MandatorySplit split = split_mandatory_quads(canonical->lines(), *mandatory);
  QUORV_TRY_VOID(check_message_count(split.non_mandatory.size(), Kind::Verification));
  const auto header = bbs_header(stated, split.mandatory);
  auto verified = bbs_ietf::bbs_verify(bbs_ietf::Ciphersuite::Sha256, key.point, *signature, header,
                                       message_scalars(split.non_mandatory));
  if (!verified) return rejected("BBS verify error: " + verified.error().display());
  if (!*verified) return rejected("BBS signature verification failed");
  // The stored copies are the holder's inputs to derivation: they must be
  // what was signed, not one of many values that verify alike.
  if (!std::equal(header.begin(), header.end(), proof.bbs_header.begin(), proof.bbs_header.end())) {
    return rejected("BBS header in the proof value differs from the signed header");
  }
  if (proof.public_key != key.bytes) {
    return rejected("public key in the proof value differs from the verification key");
  }
  // A blind signature never verifies here, so a count can only be added.
  if (proof.commitment_count) return rejected("commitment count in a plain base proof");
  return VerifyResult{true, std::nullopt};
}

Bbs2023Result<VerifyResult> verify_derived(const VerifyOptions& options, const Json& document,
                                           const Json& node, ByteView bytes,
                                           const Session& session) {
  DerivedProof proof = QUORV_TRY(decode_derived_proof(bytes));
  const VerifierKey key = QUORV_TRY(verifier_key(options, "derived"));
  const ProofOptions stated = stated_options(node);
  if (auto why = unexpected(options, stated)) return rejected(*why);
  const Bytes presentation_header = proof.presentation_header.value_or(Bytes{});
  if (options.presentation_header) {
    Bytes expected = QUORV_TRY(
        decode_hex(*options.presentation_header, Kind::Verification, "presentation_header"));
    if (expected != presentation_header) return rejected("presentation header mismatch");
  }

  // The message count follows from the proof's length and the disclosed count.
  const uint64_t disclosed_count = proof.selective_indices.size();
  uint64_t total = disclosed_count;
  if (proof.bbs_proof.size() >= 272 && (proof.bbs_proof.size() - 272) % 32 == 0) {
    total += (proof.bbs_proof.size() - 272) / 32;
  }
  // One more than the statements: a blind signature's blind is a hidden message.
  QUORV_TRY_VOID(check_message_count(total == 0 ? 0 : total - 1, Kind::Verification));

  auto relabelled = canonical_lines_with_label_map(document, proof.label_map, session);
  if (!relabelled) return unprocessed(relabelled.error());
  const std::optional<Lines>& lines = *relabelled;
  if (!lines) return rejected("invalid label map");
  // An index without a statement would select nothing and verify alike. Indexes
  // that do not fit the document are a document or proof value changed since
  // derivation: an answer, like any other mismatch.
  if (!proof.mandatory_indices.empty() && proof.mandatory_indices.back() >= lines->size()) {
    return rejected("mandatory index " + std::to_string(proof.mandatory_indices.back()) +
                    " out of range");
  }
  MandatorySplit split = split_mandatory_quads(*lines, proof.mandatory_indices);
  if (split.non_mandatory.size() != disclosed_count) {
    return rejected("selective indices do not match the disclosed statements");
  }
  for (size_t i = 0; i < disclosed_count; ++i) {
    const uint64_t index = proof.selective_indices[i];
    if (index >= total) {
      return rejected("selective index " + std::to_string(index) + " out of range");
    }
  }
  const std::vector<bbs_ietf::Scalar> scalars = message_scalars(split.non_mandatory);
  std::vector<bbs_ietf::IndexedScalar> disclosed;
  disclosed.reserve(disclosed_count);
  for (size_t i = 0; i < disclosed_count; ++i)
    disclosed.push_back({proof.selective_indices[i], scalars[i]});
  std::sort(disclosed.begin(), disclosed.end(),
            [](const auto& a, const auto& b) { return a.index < b.index; });

  const auto header = bbs_header(stated, split.mandatory);
  auto verified =
      bbs_ietf::bbs_proof_verify(bbs_ietf::Ciphersuite::Sha256, key.point, proof.bbs_proof, header,
                                 presentation_header, disclosed, total);
  if (!verified) return rejected("BBS proof verify error: " + verified.error().display());
  if (!*verified) return rejected("BBS proof verification failed");
  return VerifyResult{true, std::nullopt};
}

}  // namespace

Bbs2023Result<VerifyResult> verify_bbs_2023_proof(VerifyOptions options, const Session& session) {
  Json document = std::move(options.document);
  auto node = take_proof(document);
  if (!node) return fail(Kind::MissingField, "proof");
  const std::string type = text_member(*node, "type").value_or("");
  if (type != kProofType) return rejected("unexpected proof type: " + type);
  const std::string suite = text_member(*node, "cryptosuite").value_or("");
  if (suite != kCryptosuite) return rejected("unexpected cryptosuite: " + suite);
  if (auto names = uncovered_members(*node)) {
    return rejected("proof holds members no signature covers: " + *names);
  }
  auto value = text_member(*node, "proofValue");
  if (!value) return fail(Kind::MissingField, "proofValue");
  auto decoded = from_multibase(*value);
  if (!decoded) return rejected("proofValue must start with multibase 'u'");
  Bytes bytes = QUORV_TRY(std::move(*decoded));
  const uint64_t tag = QUORV_TRY(read_proof_value_tag(bytes));
  if (tag == kBaseProofTag) return verify_base(options, document, *node, bytes, session);
  if (tag == kDerivedProofTag) return verify_derived(options, document, *node, bytes, session);
  return rejected("unknown CBOR tag: " + std::to_string(tag));
}

}  // namespace quorv::bbs_2023
