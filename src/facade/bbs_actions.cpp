// The byte-level BBS+ actions: keys, signatures and messages in base58 for
// bls_generate_g2_key, bls_sign and bls_verify (the payload read straight into
// its request record); commitments and unblinding in base64.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "facade/actions.hpp"
#include "json/record_reader.hpp"
#include "schemes/bbs_ietf/blind_sign.hpp"
#include "schemes/bbs_plus/blind.hpp"
#include "schemes/bbs_plus/keys.hpp"

namespace quorv::facade {
namespace {

namespace record = json::record;
using record::Field;
using record::Kind;
using record::RecordShape;

// Never destroyed: threads may still read them while the process exits.
const RecordShape& kKeyPairDto = *new RecordShape{
    "BlsKeyPairDto",
    {{"publicKey", Kind::OptionalText, false}, {"secretKey", Kind::OptionalText, false}}};
// Has to come after kKeyPairDto, whose address it takes while being built; objects of one source
// file are initialized from top to bottom.
const RecordShape& kSignRequest = *new RecordShape{
    "BlsBbsSignRequestDto",
    {{"keyPair", Kind::Record, true, &kKeyPairDto}, {"messages", Kind::TextList, true}}};
// Takes the public key as a member of its own, where signing takes it inside a key pair.
const RecordShape& kVerifyRequest = *new RecordShape{"BlsBbsVerifyRequestDto",
                                                     {{"publicKey", Kind::Text, true},
                                                      {"signature", Kind::Text, true},
                                                      {"messages", Kind::TextList, true}}};
// The seed may be left out, so "{}" is a complete request.
const RecordShape& kGenerateRequest =
    *new RecordShape{"BlsGenerateG2KeyPairRequestDto", {{"seed", Kind::OptionalText, false}}};

// The base58 codec is quadratic in the text's length; longer texts are refused
// before any work.
constexpr size_t kMaxBase58Text = 16384;

// Decodes one text and words both kinds of failure alike. The limit counts characters of a single
// text: 16384 pass, 16385 are refused, and a list of messages may be longer in total.
FacadeResult<Bytes> base58(const std::string& text) {
  if (text.size() > kMaxBase58Text)
    return make_err(FacadeError::error(
        "failed to decode bs58 string. error: text of " + std::to_string(text.size()) +
        " characters exceeds the limit of " + std::to_string(kMaxBase58Text)));
  auto bytes = codec::base58_decode(text);
  if (!bytes)
    return make_err(FacadeError::error("failed to decode bs58 string. error: " + bytes.error()));
  return std::move(bytes).value();
}

// Keeps an absent text apart from an empty one: the first gives no value, the second still goes
// through the decoder.
FacadeResult<std::optional<Bytes>> optional_base58(const std::optional<std::string>& text) {
  if (!text) return std::optional<Bytes>();
  Bytes bytes = QUORV_TRY(base58(*text));
  return std::optional<Bytes>(std::move(bytes));
}

// Keeps the order of the texts, since a message is known to the signature by its position. The
// first text that fails ends the whole list.
FacadeResult<std::vector<Bytes>> base58_list(const std::vector<std::string>& texts) {
  std::vector<Bytes> out;
  out.reserve(texts.size());
  for (const auto& t : texts) out.push_back(QUORV_TRY(base58(t)));
  return out;
}

// Parses and checks the text against the shape in one pass, so the callers can take members out
// without testing their types again. The shape's name goes into the error, as in "failed to decode
// BlsBbsSignRequestDto from JSON string. error: ...".
FacadeResult<json::Json> read_request(std::string_view text, const RecordShape& shape) {
  auto value = record::read_text(text, shape, kPayloadMaxDepth);
  if (!value)
    return make_err(FacadeError::error("failed to decode " + std::string(shape.name) +
                                       " from JSON string. error: " + value.error().display()));
  return std::move(value).value();
}

// Changes the error type of a core result so that QUORV_TRY can return it from an action. The
// value is moved through untouched, and no action name is added.
template <class T>
FacadeResult<T> passed_on(bbs_signatures::BbsResult<T> outcome) {
  if (!outcome) return make_err(to_facade_error(outcome.error()));
  return std::move(outcome).value();
}

}  // namespace

FacadeResult<std::string> bls_generate_g2_key(std::string_view payload) {
  json::Json request = QUORV_TRY(read_request(payload, kGenerateRequest));
  std::optional<Bytes> seed = QUORV_TRY(optional_base58(record::get_text(request, "seed")));
  // Stays empty when no seed was sent, so the core can tell that from a seed of zero bytes.
  // Otherwise it points into seed, which must live until the call below is over.
  std::optional<ByteView> seed_view;
  if (seed) seed_view = ByteView(*seed);
  auto pair = QUORV_TRY(passed_on(bbs_signatures::generate_bls12381_g2_key_pair(seed_view)));
  json::Json out = json::Json::object();
  // Both halves of a BlsKeyPair are optional; reading them without a test relies on a successful
  // generation having set both.
  out["publicKey"] = codec::base58_encode(*pair.public_key);
  out["secretKey"] = codec::base58_encode(*pair.secret_key);
  return write_result(out);
}

FacadeResult<std::string> bls_sign(std::string_view payload) {
  json::Json request = QUORV_TRY(read_request(payload, kSignRequest));
  // Dereferenced without a null test: this relies on the shape above, where keyPair is a Record
  // entry marked true, and on read_request having succeeded.
  const json::Json& key = *record::get(request, "keyPair");
  bbs_signatures::BlsKeyPair pair;
  // Either half may be missing from the payload; it is then left unset in the pair and the core
  // decides whether it can sign without it.
  pair.public_key = QUORV_TRY(optional_base58(record::get_text(key, "publicKey")));
  pair.secret_key = QUORV_TRY(optional_base58(record::get_text(key, "secretKey")));
  std::vector<Bytes> messages = QUORV_TRY(base58_list(record::get_texts(request, "messages")));
  // messages has to stay unchanged from here on, as the views are made over its bytes.
  auto views = bbs_signatures::message_views(messages);
  Bytes signature = QUORV_TRY(passed_on(bbs_signatures::bls_sign(pair, views)));
  // The result is the bare base58 text, with no JSON quotes around it.
  return codec::base58_encode(signature);
}

FacadeResult<std::string> bls_verify(std::string_view payload) {
  json::Json request = QUORV_TRY(read_request(payload, kVerifyRequest));
  // The three members are decoded in this order, so with several bad ones the public key is
  // reported first.
  Bytes public_key = QUORV_TRY(base58(*record::get_text(request, "publicKey")));
  Bytes signature = QUORV_TRY(base58(*record::get_text(request, "signature")));
  std::vector<Bytes> messages = QUORV_TRY(base58_list(record::get_texts(request, "messages")));
  auto views = bbs_signatures::message_views(messages);
  // The core takes the messages before the signature, the other way round from the payload reading
  // above.
  bool ok = QUORV_TRY(passed_on(bbs_signatures::bls_verify(public_key, views, signature)));
  return std::string(ok ? "true" : "false");
}

// The holder's first step of a blind signature: commits to the messages the signer must not see.
// The payload's "messages" object maps an index, written as text, to a base64 message.
FacadeResult<std::string> create_commitment(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  Bytes public_key = QUORV_TRY(require_base64(payload, "publicKey"));
  const json::Json* messages = QUORV_TRY(require_object(payload, "messages"));
  // Ordered by number, not by name: members "10" and "2" reach the core as 2, then 10.
  std::map<uint64_t, Bytes> hidden;
  for (const auto& [name, value] : messages->items()) {
    // Each index has one name and a name appears once: no index comes twice.
    auto index = bbs_ietf::parse_index(name);
    if (!index)
      return make_err(FacadeError::error("invalid message index '" + name + "': " + index.error()));
    // The slot is made before the value is checked. That does no harm, because every failure below
    // returns and drops the whole map, so an unfilled slot does not reach the core.
    auto slot = hidden.try_emplace(*index).first;
    // The string access below needs this test first. The index in the text tells the caller which
    // member to mend.
    if (!value.is_string())
      return make_err(
          FacadeError::error("message at index " + std::to_string(*index) + " is not a string"));
    auto bytes = codec::base64_decode(value.get_ref<const std::string&>());
    if (!bytes)
      return make_err(FacadeError::error("failed to decode message at index " +
                                         std::to_string(*index) + ": " + bytes.error()));
    slot->second = std::move(bytes).value();
  }
  // Read after the messages, so a bad message is reported ahead of a missing nonce or count.
  Bytes nonce = QUORV_TRY(require_base64(payload, "nonce"));
  uint64_t count = QUORV_TRY(require_unsigned(payload, "totalMessageCount"));
  auto commitment = QUORV_TRY(
      passed_on(bbs_signatures::bls_blind_signature_commitment(public_key, hidden, nonce, count)));
  // The outputs part ways here: verify_commitment reads the commitment, challengeHash and
  // proofOfHiddenMessages, while the blindingFactor is read by unblind_signature alone and stays
  // with the holder.
  json::Json out = json::Json::object();
  out["commitment"] = codec::base64_encode(commitment.commitment);
  out["challengeHash"] = codec::base64_encode(commitment.challenge_hash);
  out["blindingFactor"] = codec::base64_encode(commitment.blinding_factor);
  out["proofOfHiddenMessages"] = codec::base64_encode(commitment.proof_of_hidden_messages);
  return write_result(out);
}

// The signer's check before signing blind. It needs the same public key, nonce and
// totalMessageCount that create_commitment was given, since the proof was made for those values.
FacadeResult<std::string> verify_commitment(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  Bytes public_key = QUORV_TRY(require_base64(payload, "publicKey"));
  Bytes commitment = QUORV_TRY(require_base64(payload, "commitment"));
  Bytes challenge = QUORV_TRY(require_base64(payload, "challengeHash"));
  Bytes proof = QUORV_TRY(require_base64(payload, "proofOfHiddenMessages"));
  Bytes nonce = QUORV_TRY(require_base64(payload, "nonce"));
  // Only the indexes of the hidden messages are sent, not their contents: messages under "0" and
  // "2" in create_commitment become [0, 2] here.
  std::vector<uint64_t> indexes = QUORV_TRY(require_index_list(payload, "blinded"));
  uint64_t count = QUORV_TRY(require_unsigned(payload, "totalMessageCount"));
  bool ok = QUORV_TRY(passed_on(bbs_signatures::bls_verify_blind_signature_proof(
      public_key, commitment, challenge, proof, indexes, nonce, count)));
  return std::string(ok ? "true" : "false");
}

// The holder's last step: takes the blindingFactor that create_commitment returned for this very
// commitment and removes it from the signature.
FacadeResult<std::string> unblind_signature(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  Bytes blind = QUORV_TRY(require_base64(payload, "blindSignature"));
  Bytes factor = QUORV_TRY(require_base64(payload, "blindingFactor"));
  Bytes signature = QUORV_TRY(passed_on(bbs_signatures::bls_unblind_signature(blind, factor)));
  // Base64, while bls_verify reads base58, so the caller has to encode the signature anew before
  // verifying it there.
  return codec::base64_encode(signature);
}

}  // namespace quorv::facade
