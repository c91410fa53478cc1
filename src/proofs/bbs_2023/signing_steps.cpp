/*
 * Carries signing from hex keys and a JSON document to the fields of a base proof.
 * `read_signer_keys` yields a matching key pair, and `prepare_signing` yields the header and the
 * non-mandatory statements that are to be signed. `base_proof_fields` needs the signature, so it
 * comes last, and it must get the HMAC key and pointers that `prepare_signing` used, since a
 * verifier repeats the canonicalization and selection from the stored ones.
 */
#include "proofs/bbs_2023/signing_steps.hpp"

#include <string_view>
#include <unordered_set>

#include "proofs/bbs_2023/canonicalize.hpp"
#include "proofs/bbs_2023/keys.hpp"
#include "proofs/bbs_2023/support.hpp"
#include "schemes/bbs_ietf/keygen.hpp"

namespace quorv::bbs_2023 {

namespace {
using Kind = Bbs2023Error::Kind;
}

Bbs2023Result<SignerKeys> read_signer_keys(const std::string& secret_hex,
                                           const std::string& public_hex) {
  Bytes secret_bytes = QUORV_TRY(decode_hex(secret_hex, Kind::Signing, "secretKey"));
  Bytes public_bytes = QUORV_TRY(decode_hex(public_hex, Kind::Signing, "publicKey"));
  auto secret_key = read_nonzero_scalar(secret_bytes);
  if (!secret_key)
    return fail(Kind::Signing, "invalid secret key: " + secret_key.error().display());
  auto public_key = read_public_key(public_bytes);
  if (!public_key)
    return fail(Kind::Signing, "invalid public key: " + public_key.error().display());
  if (!(bbs_ietf::public_key_from_secret(*secret_key) == *public_key)) {
    return fail(Kind::Signing, "public key does not match secret key");
  }
  // The public key's bytes are kept as given: they go into the proof, where `verify_base` compares
  // them with the verifier's key byte by byte.
  return SignerKeys{*secret_key, *public_key, std::move(public_bytes)};
}

Bbs2023Result<SigningInput> prepare_signing(json::Json& document, ByteView hmac_key,
                                            const std::vector<std::string>& mandatory_pointers,
                                            const ProofOptions& proof_options,
                                            const Session& session) {
  if (!document.is_object()) return fail(Kind::InvalidDocument, "document must be a JSON object");
  // An earlier proof is dropped from the caller's document, so it adds no statements; having none
  // is no error, so the result is ignored.
  take_proof(document);
  CanonicalDocument canonical = QUORV_TRY(CanonicalDocument::create(document, hmac_key, session));
  std::vector<uint64_t> mandatory = QUORV_TRY(canonical.select(mandatory_pointers, session));
  SigningInput input;
  input.proof_options = proof_options;
  input.split = split_mandatory_quads(canonical.lines(), mandatory);
  // Only non-mandatory statements count, as the mandatory ones enter the signature through the
  // header.
  QUORV_TRY_VOID(check_message_count(input.split.non_mandatory.size(), Kind::Signing));
  input.header = bbs_header(input.proof_options, input.split.mandatory);
  return input;
}

// Leaves `commitment_count` unset, as `encode_blind_base_proof` takes the count as an argument.
BaseProof base_proof_fields(const SigningInput& input, ByteView signature, Bytes public_bytes,
                            Bytes hmac_key, const std::vector<std::string>& mandatory_pointers) {
  BaseProof proof;
  proof.signature.assign(signature.begin(), signature.end());
  proof.bbs_header.assign(input.header.begin(), input.header.end());
  proof.public_key = std::move(public_bytes);
  proof.hmac_key = std::move(hmac_key);
  // Each pointer once, where it first stands: the reader refuses a repeat.
  std::unordered_set<std::string_view> seen;
  // The set views the caller's strings, which outlive it. {"/a", "/b", "/a"} is stored as {"/a",
  // "/b"}.
  for (const std::string& pointer : mandatory_pointers)
    if (seen.insert(pointer).second) proof.mandatory_pointers.push_back(pointer);
  return proof;
}

}  // namespace quorv::bbs_2023
