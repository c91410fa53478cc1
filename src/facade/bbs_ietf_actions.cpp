// The IETF BBS actions: keys, signatures, commitments, proofs, headers, nonces and
// blinds as hex; messages as plain texts; one core call on the calling thread.

#include <optional>
#include <string>
#include <vector>

#include "facade/actions.hpp"
#include "schemes/bbs_ietf/bbs_ietf.hpp"

namespace quorv::facade {
namespace {

using bbs_ietf::BbsIetfError;
using bbs_ietf::Ciphersuite;

// Returns a suite and not a FacadeResult, so the callers need no error path; for a payload without
// the member the choice is left to the core.
Ciphersuite select_ciphersuite(const json::Json& payload) {
  std::optional<std::string> name = optional_payload_str(payload, "ciphersuite");
  // The view points into name, which is why name is a local that outlives the call.
  return bbs_ietf::select_ciphersuite(name ? std::optional<std::string_view>(*name) : std::nullopt);
}

// For members where absent and empty mean the same, such as a header. Where the difference counts,
// as for ikm, the actions call optional_hex itself. Text that is not valid hex is still an error.
FacadeResult<Bytes> optional_hex_or_empty(const json::Json& payload, std::string_view name) {
  std::optional<Bytes> bytes = QUORV_TRY(optional_hex(payload, name));
  return bytes ? std::move(*bytes) : Bytes();
}

// "invalid {what}: " and the decoder's display text.
template <class T>
FacadeResult<T> decoded(std::string_view what, bbs_ietf::BbsResult<T> value) {
  // Callers pass the payload's own member name as what, so a bad key reads "invalid publicKey:
  // ..." and points at the member to correct.
  if (!value.ok()) {
    std::string text = "invalid ";
    text += what;
    text += ": ";
    return make_err(FacadeError::error(text + value.error().display()));
  }
  return std::move(value).value();
}

// Each element a string, its UTF-8 bytes (not hex); any other is refused naming its index.
FacadeResult<std::vector<bbs_ietf::Scalar>> collect_message_scalars(Ciphersuite suite,
                                                                    const json::Json& array) {
  std::vector<Bytes> messages;
  messages.reserve(array.size());
  for (const auto& element : array) {
    // One message is stored for each element passed, so the size is the index of the current one:
    // at the third element two are stored and the index is 2.
    auto octets = bbs_ietf::message_octets(element, messages.size());
    if (!octets.ok()) return make_err(FacadeError::error(std::move(octets).error()));
    // Copied into bytes of their own, because octets ends with this round of the loop and the
    // conversion runs after the last one.
    messages.emplace_back(octets->begin(), octets->end());
  }
  return bbs_ietf::messages_to_scalars(suite, messages);
}

// Members in document order; neither sorted nor checked for repeats here.
FacadeResult<std::vector<bbs_ietf::IndexedScalar>> collect_indexed_message_scalars(
    Ciphersuite suite, const json::Json& object) {
  std::vector<bbs_ietf::IndexedScalar> out;
  out.reserve(object.size());
  for (const auto& [name, value] : object.items()) {
    // The member's name is the index and its value the message; the suite is needed because the
    // message becomes a scalar at once.
    auto pair = bbs_ietf::parse_indexed_message(suite, name, value);
    if (!pair.ok()) return make_err(FacadeError::error(std::move(pair).error()));
    out.push_back(*pair);
  }
  return out;
}

// A hex scalar member, when it is a string.
FacadeResult<std::optional<bbs_ietf::Scalar>> optional_scalar(const json::Json& payload,
                                                              std::string_view name) {
  std::optional<Bytes> bytes = QUORV_TRY(optional_hex(payload, name));
  // No value here means "not blinded" to the callers, which is why a missing member is not
  // replaced by a zero scalar.
  if (!bytes) return std::optional<bbs_ietf::Scalar>();
  bbs_ietf::Scalar s = QUORV_TRY(decoded(name, bbs_ietf::octets_to_scalar(*bytes)));
  return std::optional<bbs_ietf::Scalar>(s);
}

// What verification and proof generation read, in this order (it decides
// which fault a payload with several gets reported).
struct SignedMessages {
  // The key and the signature are held decoded, so whoever has this record can pass them straight
  // to the core.
  bbs_ietf::G2Point public_key;
  bbs_ietf::BbsSignature signature;
  Bytes header;
  Bytes presentation_header;  // read only when asked for
  // Points into the payload that was read, so that payload must outlive this record. It is null
  // only until read_signed_messages sets it.
  const json::Json* messages = nullptr;
};

// All hex is read before any of it is decoded to a point or signature: a payload with a bad key
// point and no signature at all gets the missing signature reported. Moving a line changes which
// fault callers see.
FacadeResult<SignedMessages> read_signed_messages(const json::Json& payload,
                                                  bool with_presentation_header) {
  Bytes pk_bytes = QUORV_TRY(require_hex(payload, "publicKey"));
  Bytes sig_bytes = QUORV_TRY(require_hex(payload, "signature"));
  SignedMessages out;
  out.header = QUORV_TRY(optional_hex_or_empty(payload, "header"));
  // Verification passes false, so a presentationHeader in its payload is not looked at, not even
  // for bad hex.
  if (with_presentation_header)
    out.presentation_header = QUORV_TRY(optional_hex_or_empty(payload, "presentationHeader"));
  out.public_key = QUORV_TRY(decoded("publicKey", bbs_ietf::octets_to_point_g2(pk_bytes)));
  out.signature = QUORV_TRY(decoded("signature", bbs_ietf::octets_to_signature(sig_bytes)));
  // Only found here, not converted: that needs the suite, which the actions select later.
  out.messages = QUORV_TRY(require_array(payload, "messages"));
  return out;
}

// For the core's fixed-size encodings; the text has two characters for each octet, so N = 32 gives
// 64.
template <std::size_t N>
std::string hex(const std::array<std::uint8_t, N>& octets) {
  return codec::hex_encode(ByteView(octets.data(), octets.size()));
}

}  // namespace

FacadeResult<std::string> bbs_ietf_keygen(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  // Kept optional, so the core can tell key material that was not sent from material that is
  // empty.
  std::optional<Bytes> ikm = QUORV_TRY(optional_hex(payload, "ikm"));
  Bytes key_info = QUORV_TRY(optional_hex_or_empty(payload, "keyInfo"));
  Ciphersuite suite = select_ciphersuite(payload);
  // Points into ikm, which must live until the keys are made.
  std::optional<ByteView> ikm_view;
  if (ikm) ikm_view = ByteView(*ikm);
  // failed_as puts the action's name on an error of the core; the payload errors above are passed
  // on without it.
  bbs_ietf::KeyPair keys =
      QUORV_TRY(failed_as("bbs_ietf_keygen", bbs_ietf::bbs_keygen(suite, ikm_view, key_info)));
  json::Json result = json::Json::object();
  result["secretKey"] = hex(bbs_ietf::scalar_to_octets(keys.secret_key));
  result["publicKey"] = hex(bbs_ietf::point_to_octets_g2(keys.public_key));
  return write_result(result);
}

FacadeResult<std::string> bbs_ietf_sign(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  Bytes sk_bytes = QUORV_TRY(require_hex(payload, "secretKey"));
  Bytes pk_bytes = QUORV_TRY(require_hex(payload, "publicKey"));
  Bytes header = QUORV_TRY(optional_hex_or_empty(payload, "header"));
  // Decoded only after all the hex has been read, so a missing publicKey is reported before a
  // secretKey that is out of range.
  auto sk = QUORV_TRY(decoded("secretKey", bbs_ietf::octets_to_scalar(sk_bytes)));
  auto pk = QUORV_TRY(decoded("publicKey", bbs_ietf::octets_to_point_g2(pk_bytes)));
  const json::Json* messages = QUORV_TRY(require_array(payload, "messages"));
  // One suite serves both the scalars and the signature. Verification has to name the same suite,
  // or the same texts give other scalars.
  Ciphersuite suite = select_ciphersuite(payload);
  // The order of the array is part of what is signed; the same texts in another order are other
  // input.
  auto scalars = QUORV_TRY(collect_message_scalars(suite, *messages));
  auto signature =
      QUORV_TRY(failed_as("bbs_ietf_sign", bbs_ietf::bbs_sign(suite, sk, pk, header, scalars)));
  return hex(bbs_ietf::signature_to_octets(signature));
}

FacadeResult<std::string> bbs_ietf_verify(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  SignedMessages in = QUORV_TRY(read_signed_messages(payload, false));
  // Its presence, not its value, selects the blind check below. A signature made without a blind
  // is verified by leaving the member out.
  std::optional<bbs_ietf::Scalar> blind = QUORV_TRY(optional_scalar(payload, "blind"));
  Ciphersuite suite = select_ciphersuite(payload);
  auto scalars = QUORV_TRY(collect_message_scalars(suite, *in.messages));
  // Both branches give the same result type, so one failed_as covers them.
  bool valid = QUORV_TRY(failed_as(
      "bbs_ietf_verify",
      blind ? bbs_ietf::bbs_blind_verify(suite, in.public_key, in.signature, in.header, scalars,
                                         *blind)
            : bbs_ietf::bbs_verify(suite, in.public_key, in.signature, in.header, scalars)));
  return std::string(valid ? "true" : "false");
}

FacadeResult<std::string> bbs_ietf_proof_gen(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  SignedMessages in = QUORV_TRY(read_signed_messages(payload, true));
  // These select from messages, which has to hold the full signed list, including the messages
  // that are to stay hidden; the proof is made from all of them.
  std::vector<std::uint64_t> indices = QUORV_TRY(require_index_list(payload, "disclosedIndices"));
  std::optional<bbs_ietf::Scalar> blind = QUORV_TRY(optional_scalar(payload, "blind"));
  Ciphersuite suite = select_ciphersuite(payload);
  auto scalars = QUORV_TRY(collect_message_scalars(suite, *in.messages));
  // The blind goes in as an optional, so one call serves both kinds of signature, where
  // verification has to choose between two functions.
  Bytes proof = QUORV_TRY(
      failed_as("bbs_ietf_proof_gen",
                bbs_ietf::bbs_proof_gen(suite, in.public_key, in.signature, in.header,
                                        in.presentation_header, scalars, indices, blind)));
  return codec::hex_encode(proof);
}

FacadeResult<std::string> bbs_ietf_proof_verify(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  Bytes pk_bytes = QUORV_TRY(require_hex(payload, "publicKey"));
  // Stays as raw bytes: its structure is read by the core, so a malformed proof is reported by the
  // verification call and not as "invalid proof" from here.
  Bytes proof = QUORV_TRY(require_hex(payload, "proof"));
  Bytes header = QUORV_TRY(optional_hex_or_empty(payload, "header"));
  Bytes ph = QUORV_TRY(optional_hex_or_empty(payload, "presentationHeader"));
  auto pk = QUORV_TRY(decoded("publicKey", bbs_ietf::octets_to_point_g2(pk_bytes)));
  // The disclosed messages do not tell how many were signed: indexes 0 and 2 alone would fit a
  // list of three as well as one of five.
  std::uint64_t total = QUORV_TRY(require_unsigned(payload, "totalMessageCount"));
  const json::Json* disclosed = QUORV_TRY(require_object(payload, "disclosedMessages"));
  Ciphersuite suite = select_ciphersuite(payload);
  // Only disclosed messages are sent, so each needs its index, unlike the plain array used for
  // signing.
  auto pairs = QUORV_TRY(collect_indexed_message_scalars(suite, *disclosed));
  // The header and presentation header must be the ones the proof was made with; a member that is
  // left out counts as empty on both sides.
  bool valid =
      QUORV_TRY(failed_as("bbs_ietf_proof_verify",
                          bbs_ietf::bbs_proof_verify(suite, pk, proof, header, ph, pairs, total)));
  return std::string(valid ? "true" : "false");
}

// The holder's first step: commits to the messages that the signer is not to see, keyed by index,
// and returns what the signer needs together with a secret.
FacadeResult<std::string> bbs_ietf_commit(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  Bytes nonce = QUORV_TRY(optional_hex_or_empty(payload, "nonce"));
  std::uint64_t total = QUORV_TRY(require_unsigned(payload, "totalMessageCount"));
  const json::Json* committed = QUORV_TRY(require_object(payload, "messages"));
  // The signer has to select the same suite in bbs_ietf_blind_sign, as the committed scalars
  // depend on it.
  Ciphersuite suite = select_ciphersuite(payload);
  auto pairs = QUORV_TRY(collect_indexed_message_scalars(suite, *committed));
  bbs_ietf::BbsCommitment commitment =
      QUORV_TRY(failed_as("bbs_ietf_commit", bbs_ietf::bbs_commit(suite, pairs, total, nonce)));
  json::Json result = json::Json::object();
  result["commitment"] = codec::hex_encode(commitment.octets);
  // For the holder to keep: bbs_ietf_blind_sign does not ask for it, and it must not be sent along
  // with the commitment.
  result["proverBlind"] = hex(bbs_ietf::scalar_to_octets(commitment.prover_blind));
  // Goes to the signer under the same member name, so that the indexes but not the messages are
  // known there.
  result["committedIndices"] = commitment.committed_indexes;
  return write_result(result);
}

// The commitment is the holder's commitment with its proof (bbs_ietf_commit); a bare
// point is refused by the core with the expected length.
FacadeResult<std::string> bbs_ietf_blind_sign(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  Bytes sk_bytes = QUORV_TRY(require_hex(payload, "secretKey"));
  Bytes pk_bytes = QUORV_TRY(require_hex(payload, "publicKey"));
  // Passed on undecoded, since it holds more than a point; the core takes it apart.
  Bytes commitment = QUORV_TRY(require_hex(payload, "commitment"));
  Bytes header = QUORV_TRY(optional_hex_or_empty(payload, "header"));
  // Must equal the nonce given to bbs_ietf_commit, where leaving it out also means empty.
  Bytes nonce = QUORV_TRY(optional_hex_or_empty(payload, "nonce"));
  auto sk = QUORV_TRY(decoded("secretKey", bbs_ietf::octets_to_scalar(sk_bytes)));
  auto pk = QUORV_TRY(decoded("publicKey", bbs_ietf::octets_to_point_g2(pk_bytes)));
  // May be left out; the core then gets no signer blind, which is not the same as a zero one.
  std::optional<bbs_ietf::Scalar> signer_blind = QUORV_TRY(optional_scalar(payload, "signerBlind"));
  std::uint64_t total = QUORV_TRY(require_unsigned(payload, "totalMessageCount"));
  std::vector<std::uint64_t> committed_indexes =
      QUORV_TRY(require_index_list(payload, "committedIndices"));
  // Just the messages the signer knows, keyed by index; the committed ones appear only as numbers
  // in committedIndices.
  const json::Json* known = QUORV_TRY(require_object(payload, "messages"));
  Ciphersuite suite = select_ciphersuite(payload);
  auto pairs = QUORV_TRY(collect_indexed_message_scalars(suite, *known));
  // Filled by position. commitment, nonce and header are all Bytes here, and the two scalars and
  // index lists are no easier to tell apart by eye, so check the order against BlindSignRequest
  // when changing it.
  bbs_ietf::BlindSignRequest request{sk,     pk,    commitment, committed_indexes, nonce,
                                     header, pairs, total,      signer_blind};
  auto signature =
      QUORV_TRY(failed_as("bbs_ietf_blind_sign", bbs_ietf::bbs_blind_sign(suite, request)));
  // Bare hex, in the same encoding that bbs_ietf_sign returns and that the signature member of
  // bbs_ietf_verify is read from.
  return hex(bbs_ietf::signature_to_octets(signature));
}

}  // namespace quorv::facade
