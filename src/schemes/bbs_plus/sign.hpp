#pragma once
// BBS+ signatures (A, e, s) over ordered messages, 112 bytes A ‖ e ‖ s.

#include <span>
#include <string>
#include <vector>

#include "schemes/bbs_plus/generators.hpp"
#include "schemes/bbs_plus/keys.hpp"

namespace quorv::bbs_signatures {

using Messages = std::span<const ByteView>;

// Views over texts or byte strings, for the operations below.
std::vector<ByteView> message_views(std::span<const std::string> texts);
std::vector<ByteView> message_views(std::span<const Bytes> messages);

std::vector<Scalar> message_scalars(Messages messages);

// "{op}: {field} size {n} < {NAME} ({m})", or "> " when n is over m
std::string size_error(std::string_view op, std::string_view field, size_t n, std::string_view name,
                       size_t m);

// Errors are `BlsSign` ("bls_sign error: {}").
BbsResult<Bytes> bls_sign(const BlsKeyPair& key_pair, Messages messages);
// Errors are `BlsVerify` ("bls_verify error: {}"); false is no error. The first
// `secret_messages` messages are the caller's secrets (a holder's blinded ones).
BbsResult<bool> bls_verify(ByteView public_key, Messages messages, ByteView signature,
                           size_t secret_messages = 0);

// Reads the first 96 bytes as a public key (the library's text on failure).
Result<G2Point, std::string> public_key_from_bytes(ByteView bytes);
// An operation's public key, expanded for `message_count` messages: the size
// error when short, else "{op}: failed to convert public key: {why}".
Result<ExpandedKey, std::string> operation_public_key(std::string_view op, ByteView public_key,
                                                      uint64_t message_count);
// Exactly 112 bytes: A a valid point other than the identity, e and s below r.
Result<Signature, std::string> signature_from_bytes(ByteView bytes);

// b = P1 + s·h0 + Σ m_k·h[k]: s and the messages at the `secret` indexes (ascending)
// in constant time, the others in variable time.
blst_p1 signature_base(const ExpandedKey& key, const Scalar& s, std::span<const Scalar> m,
                       std::span<const uint64_t> secret = {});
// e(A, w + e·P2) == e(b, P2), b from signature_base
bool signature_equation_holds(const ExpandedKey& key, const Signature& sig, const blst_p1& b);

}  // namespace quorv::bbs_signatures
