// Blind issuance: the holder's commitment to some statements, and the
// issuer's blind base proof over it.

#include <set>

#include "json/json.hpp"
#include "proofs/bbs_2023/bbs_2023.hpp"
#include "proofs/bbs_2023/blind_layer.hpp"
#include "proofs/bbs_2023/canonicalize.hpp"
#include "proofs/bbs_2023/hmac.hpp"
#include "proofs/bbs_2023/keys.hpp"
#include "proofs/bbs_2023/proof_value.hpp"
#include "proofs/bbs_2023/signing_steps.hpp"
#include "proofs/bbs_2023/support.hpp"
#include "schemes/bbs_ietf/ciphersuite.hpp"
#include "schemes/bbs_ietf/octets.hpp"

namespace quorv::bbs_2023 {

namespace {
using Kind = Bbs2023Error::Kind;
}

// Writes the members in a fixed order and without spaces; the texts go through the JSON string
// writer, the numbers are written bare. Indexes 0 and 2 of 5 statements end the text with
// "committedIndices":[0,2],"totalNonMandatory":5}.
std::string write_holder_commit_result(const HolderCommitResult& result) {
  std::string out = "{\"commitment\":";
  json::write_string(result.commitment, out);
  out += ",\"blindFactor\":";
  json::write_string(result.blind_factor, out);
  out += ",\"hmacKey\":";
  json::write_string(result.hmac_key, out);
  out += ",\"committedIndices\":[";
  for (size_t i = 0; i < result.committed_indices.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(result.committed_indices[i]);
  }
  out += "],\"totalNonMandatory\":" + std::to_string(result.total_non_mandatory) + "}";
  return out;
}

// Canonicalizes the document, splits off the mandatory statements and commits to those of the
// others that the committed pointers select. The issuer repeats the split from its own copy of the
// inputs, so both sides need the same document and mandatory pointers for the positions to agree.
Bbs2023Result<HolderCommitResult> create_holder_commitment(HolderCommitOptions options,
                                                           const Session& session) {
  json::Json document = std::move(options.document);
  QUORV_TRY(decode_hex(options.public_key, Kind::Signing, "publicKey"));
  if (!document.is_object()) return fail(Kind::InvalidDocument, "document must be a JSON object");
  // An existing proof comes off first, so that it adds no statements and shifts no positions.
  take_proof(document);

  // The key decides the blank node labels and with them the order of the statements. It is
  // therefore part of the result: create_blind_base_proof has to be given this same key.
  const HmacKey hmac_key = generate_hmac_key();
  CanonicalDocument canonical = QUORV_TRY(CanonicalDocument::create(document, hmac_key, session));
  std::vector<uint64_t> mandatory =
      QUORV_TRY(canonical.select(options.mandatory_pointers, session));
  MandatorySplit split = split_mandatory_quads(canonical.lines(), mandatory);
  QUORV_TRY_VOID(check_message_count(split.non_mandatory.size(), Kind::Signing));

  // Committed positions count among the non-mandatory statements.
  std::vector<uint64_t> at_line = QUORV_TRY(canonical.select(options.committed_pointers, session));
  std::vector<int64_t> message_index(canonical.lines().size(), -1);
  for (size_t m = 0; m < split.non_mandatory_indexes.size(); ++m) {
    message_index[split.non_mandatory_indexes[m]] = static_cast<int64_t>(m);
  }
  HolderCommitResult result;
  std::vector<ByteView> messages;
  for (uint64_t line : at_line) {
    // A mandatory statement is no message of its own, so one that a committed pointer selects is
    // passed over without an error.
    if (message_index[line] < 0) continue;
    const auto m = static_cast<uint64_t>(message_index[line]);
    result.committed_indices.push_back(m);
    // These are views into the strings of split, which must stay unchanged until the scalars are
    // made. The index and the message are pushed together, so entry k of both lists belongs to the
    // same statement.
    messages.push_back(as_bytes(split.non_mandatory[m]));
  }
  const std::vector<bbs_ietf::Scalar> scalars =
      bbs_ietf::map_messages_to_scalars(bbs_ietf::Ciphersuite::Sha256, messages);
  std::vector<bbs_ietf::IndexedScalar> committed;
  committed.reserve(scalars.size());
  for (size_t k = 0; k < scalars.size(); ++k)
    committed.push_back({result.committed_indices[k], scalars[k]});

  // The total counts all non-mandatory statements, not just the committed ones, because it fixes
  // the position of the blind after the last message.
  auto commitment = commit_statements(committed, split.non_mandatory.size());
  if (!commitment) return fail(Kind::Signing, "commit failed: " + commitment.error().display());
  result.commitment = codec::hex_encode(commitment->commitment);
  // create_blind_base_proof takes the commitment, the HMAC key and the indexes, but not this
  // value, which is the holder's to keep.
  result.blind_factor = codec::hex_encode(bbs_ietf::scalar_to_octets(commitment->blind_factor));
  result.hmac_key = codec::hex_encode(hmac_key);
  result.total_non_mandatory = split.non_mandatory.size();
  return result;
}

// Signs the statements the holder did not commit to directly and the committed ones through the
// commitment, which must have been made for the same indexes. The hex inputs are decoded and
// checked before the document is canonicalized.
Bbs2023Result<json::Json> create_blind_base_proof(BlindSignOptions options,
                                                  const Session& session) {
  json::Json document = std::move(options.document);
  SignerKeys keys = QUORV_TRY(read_signer_keys(options.secret_key, options.public_key));
  Bytes commitment = QUORV_TRY(decode_hex(options.commitment, Kind::Signing, "commitment"));
  Bytes hmac_key = QUORV_TRY(decode_hex(options.hmac_key, Kind::Signing, "hmacKey"));
  if (hmac_key.size() != 32) return fail(Kind::Signing, "hmacKey must be 32 bytes");
  // Stays empty when the caller gives no signer blind, and then nothing is added to the holder's;
  // a given one must decode to a valid scalar.
  std::optional<bbs_ietf::Scalar> signer_blind;
  if (options.signer_blind) {
    Bytes bytes = QUORV_TRY(decode_hex(*options.signer_blind, Kind::Signing, "signerBlind"));
    auto scalar = read_scalar(bytes);
    if (!scalar) return fail(Kind::Signing, "invalid signer blind: " + scalar.error().display());
    signer_blind = *scalar;
  }
  // Runs with the holder's HMAC key, not a new one, so that the statements fall into the order the
  // committed indexes were counted in.
  SigningInput input = QUORV_TRY(prepare_signing(
      document, hmac_key, options.mandatory_pointers,
      settle_options(options.verification_method, options.proof_purpose, options.created),
      session));
  const std::vector<std::string>& non_mandatory = input.split.non_mandatory;
  const uint64_t total = non_mandatory.size();

  const std::set<uint64_t> committed(options.committed_indices.begin(),
                                     options.committed_indices.end());
  std::vector<uint64_t> known_at;
  std::vector<ByteView> known_messages;
  // Collects the positions the commitment does not cover, in ascending order. With 5 messages and
  // 1 and 3 committed, known_at is 0, 2, 4.
  for (uint64_t p = 0; p < total; ++p) {
    if (committed.count(p)) continue;
    known_at.push_back(p);
    known_messages.push_back(as_bytes(non_mandatory[p]));
  }
  const std::vector<bbs_ietf::Scalar> known_scalars =
      bbs_ietf::map_messages_to_scalars(bbs_ietf::Ciphersuite::Sha256, known_messages);
  std::vector<bbs_ietf::IndexedScalar> known;
  known.reserve(known_at.size());
  // Each scalar goes back to its position among all messages, not its place in the known list: in
  // that example the second scalar belongs to message 2.
  for (size_t k = 0; k < known_at.size(); ++k) known.push_back({known_at[k], known_scalars[k]});
  const std::vector<uint64_t> committed_list(committed.begin(), committed.end());
  auto signature = sign_over_commitment(keys.secret_key, keys.public_key, commitment,
                                        committed_list, input.header, known, total, signer_blind);
  if (!signature) return fail(Kind::Signing, "blind_sign failed: " + signature.error().display());

  const auto octets = bbs_ietf::signature_to_octets(*signature);
  const size_t committed_count = options.committed_indices.size();
  // The public key bytes and the HMAC key are moved from here, so later code must not read them.
  BaseProof proof = base_proof_fields(input, octets, std::move(keys.public_bytes),
                                      std::move(hmac_key), options.mandatory_pointers);
  document["proof"] = proof_node(input.proof_options,
                                 to_multibase(encode_blind_base_proof(proof, committed_count)));
  return document;
}

}  // namespace quorv::bbs_2023
