// The linked-data proof actions of the BBS+ 2020 suites: sign, verify, derive.

#include <optional>
#include <string>

#include "facade/actions.hpp"
#include "json/record_reader.hpp"
#include "jsonld/session.hpp"
#include "proofs/bbs_2020/holder_bound.hpp"
#include "proofs/framework/drivers.hpp"

namespace quorv::facade {
namespace {

namespace record = json::record;
namespace sig = jsonld::signatures;

const record::RecordShape kKeyPairOptions{"KeyPairOptions",
                                          {{"id", record::Kind::OptionalText, false},
                                           {"controller", record::Kind::OptionalText, false},
                                           {"privateKeyBase58", record::Kind::OptionalText, false},
                                           {"publicKeyBase58", record::Kind::OptionalText, false}}};

FacadeResult<const json::Json*> require_member(const json::Json& payload, std::string_view name) {
  const json::Json* v = json::member(payload, name);
  if (!v) return make_err(FacadeError::error("missing '" + std::string(name) + "' in options"));
  return v;
}

document_loader::DocumentMap caller_contexts(const json::Json& payload) {
  document_loader::DocumentMap out;
  const json::Json* contexts = json::member(payload, "contexts");
  if (contexts && contexts->is_object())
    for (const auto& [url, doc] : contexts->items()) out[url] = doc;
  return out;
}

FacadeResult<sig::KeyPairOptions> read_key_pair(const json::Json& payload) {
  const json::Json* given = json::member(payload, "keyPair");
  auto value = record::read_value(given ? *given : json::Json(nullptr), kKeyPairOptions);
  if (!value)
    return make_err(FacadeError::error("failed to parse keyPair: " + value.error().display()));
  sig::KeyPairOptions options{
      record::get_text(*value, "id"), record::get_text(*value, "controller"),
      record::get_text(*value, "privateKeyBase58"), record::get_text(*value, "publicKeyBase58")};
  // The core would leave an undecodable key absent; a host is told instead.
  for (const auto& key : {options.private_key_base58, options.public_key_base58}) {
    if (!key) continue;
    auto bytes = codec::base58_decode(*key);
    if (!bytes)
      return make_err(FacadeError::error("failed to decode bs58 string. error: " + bytes.error()));
  }
  return options;
}

json::Json verification_result(const sig::ProofResult& result) {
  json::Json out = json::Json::object();
  out["verified"] = result.verified;
  out["error"] = result.error ? json::Json(*result.error) : json::Json(nullptr);
  return out;
}

}  // namespace

FacadeResult<std::string> ld_sign(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_member(payload, "document"));
  sig::KeyPairOptions options = QUORV_TRY(read_key_pair(payload));
  jsonld::Session session(caller_contexts(payload));
  sig::BbsBlsSignature2020 suite(sig::key_pair_from_options(options), std::nullopt, std::nullopt);
  json::Json signed_doc = QUORV_TRY(failed_as(
      "ld_sign", sig::sign(*document, suite, sig::ProofPurpose::assertion_method(), session)));
  return write_result(signed_doc);
}

FacadeResult<std::string> ld_verify(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_member(payload, "document"));
  jsonld::Session session(caller_contexts(payload));
  sig::ProofResult result = QUORV_TRY(failed_as(
      "ld_verify",
      sig::verify_derived_proofs(*document, sig::ProofPurpose::assertion_method(), session)));
  return write_result(verification_result(result));
}

FacadeResult<std::string> ld_derive_proof(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_member(payload, "document"));
  const json::Json* reveal = QUORV_TRY(require_member(payload, "revealDocument"));
  std::optional<Bytes> nonce = sig::proof_nonce_bytes(payload);
  jsonld::Session session(caller_contexts(payload));
  json::Json derived =
      QUORV_TRY(failed_as("ld_derive_proof", sig::derive_signature_proof(
                                                 *document, *reveal, std::move(nonce), session)));
  return write_result(derived);
}

namespace {

FacadeResult<std::vector<Bytes>> blinded_messages(const json::Json& payload) {
  const json::Json* list = QUORV_TRY(require_array(payload, "blindedMessages"));
  std::vector<Bytes> out;
  out.reserve(list->size());
  for (const auto& item : *list) {
    if (!item.is_string()) {
      out.emplace_back();
      continue;
    }
    auto bytes = codec::base64_decode(item.get_ref<const std::string&>());
    if (!bytes)
      return make_err(FacadeError::error("failed to decode blinded message: " + bytes.error()));
    out.push_back(std::move(bytes).value());
  }
  return out;
}

}  // namespace

FacadeResult<std::string> create_blind_sign_commitment_context(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_member(payload, "document"));
  sig::KeyPairOptions options = QUORV_TRY(read_key_pair(payload));
  std::optional<std::string> method = optional_payload_str(payload, "verificationMethod");
  jsonld::Session session(caller_contexts(payload));
  sig::BbsBlsHolderBoundSignature2022 suite(
      sig::BoundBls12381G2KeyPair{sig::key_pair_from_options(options), {}, {}, {}, {}, {}}, method,
      std::nullopt);
  json::Json context =
      QUORV_TRY(failed_as("create_blind_sign_commitment_context",
                          sig::create_blind_sign_commitment_context(
                              suite, *document, sig::ProofPurpose::assertion_method(), session)));
  return write_result(context);
}

FacadeResult<std::string> ld_holder_bound_sign(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_member(payload, "document"));
  sig::KeyPairOptions options = QUORV_TRY(read_key_pair(payload));
  Bytes commitment = QUORV_TRY(require_base64(payload, "commitment"));
  const json::Json* blinded = QUORV_TRY(require_array(payload, "blinded"));
  std::vector<uint64_t> indexes = collect_unsigned_indices(*blinded);
  // The issuer checks the holder's proof of knowledge of the commitment's
  // opening, made for the nonce the issuer handed out.
  Bytes challenge = QUORV_TRY(require_base64(payload, "challengeHash"));
  Bytes proof = QUORV_TRY(require_base64(payload, "proofOfHiddenMessages"));
  Bytes nonce = QUORV_TRY(require_base64(payload, "nonce"));
  jsonld::Session session(caller_contexts(payload));
  sig::BbsBlsHolderBoundSignature2022 suite(
      sig::BoundBls12381G2KeyPair{sig::key_pair_from_options(options), std::move(commitment),
                                  std::move(indexes), std::move(challenge), std::move(proof),
                                  std::move(nonce)},
      std::nullopt, std::nullopt);
  json::Json signed_doc = QUORV_TRY(failed_as(
      "ld_holder_bound_sign",
      sig::sign_holder_bound(*document, suite, sig::ProofPurpose::assertion_method(), session)));
  return write_result(signed_doc);
}

FacadeResult<std::string> ld_holder_bound_verify(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_member(payload, "document"));
  Bytes factor = QUORV_TRY(require_base64(payload, "blindingFactor"));
  std::vector<Bytes> messages = QUORV_TRY(blinded_messages(payload));
  jsonld::Session session(caller_contexts(payload));
  sig::ProofResult result =
      QUORV_TRY(failed_as("ld_holder_bound_verify",
                          sig::verify_holder_bound(*document, sig::ProofPurpose::assertion_method(),
                                                   factor, messages, session)));
  return write_result(verification_result(result));
}

FacadeResult<std::string> ld_holder_bound_derive_proof(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_member(payload, "document"));
  const json::Json* reveal = QUORV_TRY(require_member(payload, "revealDocument"));
  Bytes factor = QUORV_TRY(require_base64(payload, "blindingFactor"));
  std::vector<Bytes> messages = QUORV_TRY(blinded_messages(payload));
  std::optional<Bytes> nonce = sig::proof_nonce_bytes(payload);
  jsonld::Session session(caller_contexts(payload));
  json::Json derived = QUORV_TRY(failed_as(
      "ld_holder_bound_derive_proof",
      sig::derive_holder_bound_signature_proof(*document, *reveal, std::move(nonce),
                                               std::move(factor), std::move(messages), session)));
  return write_result(derived);
}

}  // namespace quorv::facade
