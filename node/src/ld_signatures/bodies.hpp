/*
 * Declares the signature work as plain functions: they take parsed JSON or byte values and return
 * either a value or an error text, so they need no JavaScript environment. Operations with many
 * inputs take one struct, which a caller can fill on one thread and move whole into a job on
 * another.
 */
#pragma once
// The work of the eight signature functions, on a worker thread: options
// read, core called, failures worded. No Node-API here.

#include <cstdint>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::node::ld_signatures {

template <class T>
using BodyResult = Result<T, std::string>;

BodyResult<json::Json> ld_sign(const json::Json& options);
BodyResult<json::Json> ld_verify(const json::Json& options);
BodyResult<json::Json> ld_derive_proof(const json::Json& options);
BodyResult<json::Json> derive_proof(const json::Json& document, const json::Json& reveal,
                                    const json::Json& options);
BodyResult<json::Json> derive_proof_holder_bound(const json::Json& document,
                                                 const json::Json& reveal,
                                                 const json::Json& options);

// Owns its bytes and lists, so it can outlive the callback that filled it.
struct CommitmentRequest {
  Bytes public_key;
  std::vector<Bytes> messages;
  std::vector<std::uint32_t> blinded;
  Bytes nonce;
  std::uint32_t known_message_count = 0;
};
// {"commitment", "challengeHash", "blindingFactor", "proofOfHiddenMessages"}.
BodyResult<json::Json> create_commitment(const CommitmentRequest& request);

struct CommitmentCheck {
  Bytes public_key;
  Bytes commitment;
  Bytes proof_of_hidden_messages;
  Bytes challenge_hash;
  std::vector<std::uint32_t> blinded;
  Bytes nonce;
  std::uint32_t known_message_count = 0;
};
// Error and `false` are separate answers: the caller turns the first into a failed outcome and the
// second into a boolean result.
BodyResult<bool> verify_commitment(const CommitmentCheck& check);

BodyResult<Bytes> unblind_signature(const Bytes& blind_signature, const Bytes& blinding_factor);

}  // namespace quorv::node::ld_signatures
