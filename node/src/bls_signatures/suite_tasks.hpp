#pragma once
// The work behind the suite and key-pair classes' Promise members, on a
// worker thread: core called, failures worded. No Node-API here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_pair.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::node::bls_signatures {

namespace sig = jsonld::signatures;

template <class T>
using TaskResult = Result<T, std::string>;

// What a BbsBlsSignature2020 object holds. Only `type` changes after
// construction, and only on the JavaScript thread; tasks never read it.
struct SignatureSuiteState {
  sig::Bls12381G2KeyPair key_pair;
  std::optional<sig::Bls12381G2KeyPair> signing_key_pair;
  sig::Bls12381G2KeyPair verifying_key_pair;
  std::string date;
  std::string type = "sec:BbsBlsSignature2020";
  std::optional<std::string> verification_method;
};

struct SuiteOptions {
  std::optional<sig::KeyPairOptions> key;
  std::optional<std::string> verification_method;
  std::optional<std::string> date;
};

// The constructor's state: keys read leniently, the date now when absent.
SignatureSuiteState signature_suite_state(sig::Bls12381G2KeyPair key_pair, SuiteOptions options);

// What a BbsBlsHolderBoundSignature2022 object holds (same rule for `type`).
struct HolderBoundSuiteState {
  sig::Bls12381G2KeyPair key;
  std::string date;
  std::string type = "sec:BbsBlsHolderBoundSignature2022";
  std::optional<std::string> verification_method;
  std::optional<Bytes> commitment;
  std::optional<std::vector<uint64_t>> blinded;
  // The holder's proof that it knows the commitment's opening, for `nonce`.
  std::optional<Bytes> challenge_hash;
  std::optional<Bytes> proof_of_hidden_messages;
  std::optional<Bytes> nonce;
};

// The current time as RFC 3339 text.
std::string now_text();

TaskResult<json::Json> create_proof_2020(const SignatureSuiteState& state,
                                         const json::Json& document,
                                         const std::optional<json::Json>& contexts);
TaskResult<json::Json> sign_2020(const SignatureSuiteState& state, const json::Json& proof,
                                 const std::vector<Bytes>& messages);
TaskResult<bool> verify_signature_2020(const SignatureSuiteState& state, const json::Json& proof,
                                       const std::vector<Bytes>& messages);
// Every derived-proof class's verifyProof, and BbsBlsSignature2020's.
TaskResult<json::Json> verify_proofs(const json::Json& document,
                                     const std::optional<json::Json>& contexts);
TaskResult<SignatureSuiteState> generate_suite_2020(SuiteOptions options);

// The nonce text's UTF-8 bytes are the nonce; none draws one.
TaskResult<json::Json> derive_proof_2020(const json::Json& document, const json::Json& reveal,
                                         const std::optional<json::Json>& contexts,
                                         const std::optional<std::string>& nonce);
TaskResult<json::Json> derive_proof_holder_bound(const json::Json& document,
                                                 const json::Json& reveal, Bytes blinding_factor,
                                                 std::vector<Bytes> blinded_messages,
                                                 const std::optional<json::Json>& contexts,
                                                 const std::optional<std::string>& nonce);

TaskResult<json::Json> create_proof_holder_bound(const HolderBoundSuiteState& state,
                                                 const json::Json& document,
                                                 const std::optional<json::Json>& contexts);
TaskResult<json::Json> commitment_context(const HolderBoundSuiteState& state,
                                          const json::Json& document,
                                          const std::optional<json::Json>& contexts);
TaskResult<json::Json> verify_holder_bound(const json::Json& document, const Bytes& blinding_factor,
                                           const std::vector<Bytes>& blinded_messages,
                                           const std::optional<json::Json>& contexts);

// KeyPairSigner.sign and KeyPairVerifier.verify.
TaskResult<Bytes> key_pair_sign(const sig::Bls12381G2KeyPair& key_pair,
                                const std::vector<Bytes>& messages);
TaskResult<bool> key_pair_verify(const sig::Bls12381G2KeyPair& key_pair,
                                 const std::vector<Bytes>& messages, const Bytes& signature);

// Bls12381G2KeyPair.generate: random key material without a seed.
TaskResult<sig::Bls12381G2KeyPair> generate_key_pair(std::optional<Bytes> seed,
                                                     std::optional<std::string> id,
                                                     std::optional<std::string> controller);

}  // namespace quorv::node::bls_signatures
