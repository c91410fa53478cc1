// Derived proof creation: a BBS proof of the issuer's signature that
// discloses the statements of the reveal document and hides the others.

#include <algorithm>

#include "proofs/bbs_2023/bbs_2023.hpp"
#include "proofs/bbs_2023/canonicalize.hpp"
#include "proofs/bbs_2023/keys.hpp"
#include "proofs/bbs_2023/proof_value.hpp"
#include "proofs/bbs_2023/read_base_proof.hpp"
#include "proofs/bbs_2023/support.hpp"
#include "schemes/bbs_ietf/blind_sign.hpp"
#include "schemes/bbs_ietf/proof.hpp"
#include "schemes/bbs_ietf/sign.hpp"

namespace quorv::bbs_2023 {

namespace {

using Kind = Bbs2023Error::Kind;

// hex_name labels errors in the hex text, scalar_name those in the scalar read from its bytes.
Bbs2023Result<bbs_ietf::Scalar> read_blind(const std::string& hex, std::string_view hex_name,
                                           std::string_view scalar_name) {
  Bytes bytes = QUORV_TRY(decode_hex(hex, Kind::Derivation, hex_name));
  auto scalar = read_scalar(bytes);
  if (!scalar) {
    return fail(Kind::Derivation,
                "invalid " + std::string(scalar_name) + ": " + scalar.error().display());
  }
  return *scalar;
}

// A list's statements hang on blank nodes of its own, which a selection
// cannot map onto the signed ones.
Bbs2023Result<void> check_no_list_selected(const CanonicalDocument& canonical,
                                           const std::vector<std::string>& pointers) {
  for (const std::string& pointer : pointers) {
    const size_t at = canonical.list_segments(pointer);
    if (at == 0) continue;
    // Each '/' starts one segment. With a list at /a/b, at is 2: the pointer /a/b has two slashes
    // and names the whole list, /a/b/0 has three and points inside it.
    const bool whole = std::count(pointer.begin(), pointer.end(), '/') == static_cast<long>(at);
    return fail(Kind::Derivation, "the selective pointer '" + pointer + "' selects " +
                                      (whole ? "a JSON-LD list" : "inside a JSON-LD list") +
                                      ", which cannot be selected");
  }
  return {};
}

}  // namespace

// Rebuilds the issuer's view of the document from the base proof's HMAC key and mandatory
// pointers, then places each line of the reveal document in it. Mandatory lines go into the
// header, the others are messages of the signature, and only the selected messages are disclosed.
Bbs2023Result<json::Json> create_derived_proof(DeriveOptions options, const Session& session) {
  json::Json document = std::move(options.document);
  ProofNode base = QUORV_TRY(take_proof_node(document));
  auto suite = text_member(base.node, "cryptosuite");
  // A missing cryptosuite fails here too, with an empty name in the message.
  if (suite != std::optional<std::string>(kCryptosuite)) {
    return fail(Kind::InvalidProofValue,
                "expected cryptosuite 'bbs-2023', got '" + suite.value_or("") + "'");
  }
  // The answer has two layers: an empty outer value means the prefix is wrong, while an error in
  // the decoding itself is passed on by QUORV_TRY below.
  auto bytes = from_multibase(base.value);
  if (!bytes)
    return fail(Kind::InvalidProofValue, "proofValue must start with multibase 'u' prefix");
  Bytes proof_bytes = QUORV_TRY(std::move(*bytes));
  BaseProof proof = QUORV_TRY(decode_base_proof(proof_bytes));

  auto public_key = read_public_key(proof.public_key);
  if (!public_key) {
    return fail(Kind::Derivation, "invalid public key: " + public_key.error().display());
  }
  auto signature = read_signature(proof.signature);
  if (!signature)
    return fail(Kind::Derivation, "invalid signature: " + signature.error().display());
  if (proof.hmac_key.size() != 32) return fail(Kind::Derivation, "HMAC key must be 32 bytes");

  CanonicalDocument canonical =
      QUORV_TRY(CanonicalDocument::create(document, proof.hmac_key, session));
  // Has to come before reveal, which could otherwise stop at a list's unknown blank nodes with the
  // less telling "reveal statement not signed".
  QUORV_TRY_VOID(check_no_list_selected(canonical, options.selective_pointers));
  std::vector<uint64_t> mandatory = QUORV_TRY(canonical.select(proof.mandatory_pointers, session));
  MandatorySplit split = split_mandatory_quads(canonical.lines(), mandatory);
  QUORV_TRY_VOID(check_message_count(split.non_mandatory.size(), Kind::Derivation));

  // The mandatory pointers are part of every reveal, whatever the holder selects.
  std::vector<std::string> pointers = proof.mandatory_pointers;
  pointers.insert(pointers.end(), options.selective_pointers.begin(),
                  options.selective_pointers.end());
  Reveal reveal = QUORV_TRY(canonical.reveal(pointers, session));

  // Each reveal statement is either mandatory or one of the signed messages.
  std::vector<int64_t> message_index(canonical.lines().size(), -1);
  for (size_t m = 0; m < split.non_mandatory_indexes.size(); ++m) {
    // Turns positions among the canonical lines into message numbers; mandatory lines stay -1.
    // With four lines and messages at 1 and 3 the table is -1, 0, -1, 1.
    message_index[split.non_mandatory_indexes[m]] = static_cast<int64_t>(m);
  }
  DerivedProof derived;
  // The two index lists count different things: mandatory_indices are positions in the reveal
  // document, selective_indices are message numbers of the whole document. The reveal has its own
  // canonical order, so with the table above, reveal lines found at 3, 0, 1, 2 give mandatory 1, 3
  // and selective 1, 0.
  for (size_t i = 0; i < reveal.lines.size(); ++i) {
    const int64_t at = canonical.find(reveal.lines[i]);
    if (at < 0) return fail(Kind::Derivation, "reveal statement not signed");
    if (message_index[at] < 0) {
      derived.mandatory_indices.push_back(i);
    } else {
      derived.selective_indices.push_back(static_cast<uint64_t>(message_index[at]));
    }
  }
  // The header below covers all mandatory statements of the whole document, so a reveal document
  // without one of them could not reproduce it.
  if (derived.mandatory_indices.size() != split.mandatory.size()) {
    return fail(Kind::Derivation, "reveal document lacks a mandatory statement");
  }

  // These options enter the header and later the new proof node. Both uses must see the same
  // values, defaults included.
  ProofOptions proof_options{
      text_member(base.node, "verificationMethod")
          .value_or(std::string(kDefaultVerificationMethod)),
      text_member(base.node, "proofPurpose").value_or(std::string(kDefaultProofPurpose)),
      text_member(base.node, "created").value_or(std::string())};
  const auto header = bbs_header(proof_options, split.mandatory);

  Bytes presentation_header;
  if (options.presentation_header) {
    presentation_header = QUORV_TRY(
        decode_hex(*options.presentation_header, Kind::Derivation, "presentation_header"));
  }

  std::optional<bbs_ietf::Scalar> prover_blind;
  // Without a commitment count the blinds in the options are not read. With one, the signer's
  // blind, if given, is added to the prover's, and the proof sees only the sum.
  if (proof.commitment_count) {
    if (!options.blind_factor) {
      return fail(Kind::Derivation, "blindFactor required for blind-signed proof derivation");
    }
    bbs_ietf::Scalar blind =
        QUORV_TRY(read_blind(*options.blind_factor, "blindFactor", "blind factor scalar"));
    if (options.signer_blind) {
      blind = blind +
              QUORV_TRY(read_blind(*options.signer_blind, "signerBlind", "signer blind scalar"));
    }
    prover_blind = blind;
  }

  // A proof from a signature that does not hold for these messages and this
  // key would never verify: refuse it here rather than hand it out.
  const std::vector<bbs_ietf::Scalar> messages = message_scalars(split.non_mandatory);
  std::vector<uint64_t> disclosed = derived.selective_indices;
  // Only the copy is sorted. derived keeps the order of the reveal lines, so that its k-th
  // selective index belongs to the k-th non-mandatory line.
  std::sort(disclosed.begin(), disclosed.end());
  auto bbs_proof = bbs_ietf::bbs_checked_proof_gen(bbs_ietf::Ciphersuite::Sha256, *public_key,
                                                   *signature, header, presentation_header,
                                                   messages, disclosed, prover_blind);
  if (!bbs_proof) {
    if (bbs_proof.error().kind == bbs_ietf::BbsIetfError::Kind::Verify)
      return fail(Kind::Derivation, "base proof does not verify");
    return fail(Kind::Derivation, "BBS proof_gen failed: " + bbs_proof.error().display());
  }

  derived.bbs_proof = std::move(*bbs_proof);
  derived.label_map = std::move(reveal.label_map);
  // Moved only after proof generation has used it. An empty header is left unset.
  if (!presentation_header.empty()) derived.presentation_header = std::move(presentation_header);
  json::Json out = std::move(reveal.document);
  out["proof"] = proof_node(proof_options, to_multibase(encode_derived_proof(derived)));
  return out;
}

}  // namespace quorv::bbs_2023
