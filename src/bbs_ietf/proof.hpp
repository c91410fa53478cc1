#pragma once
// Selective-disclosure proofs: 272 + 32*U octets, or 304 + 32*U with a blind response.

#include <optional>
#include <span>

#include "bbs_ietf/ciphersuite.hpp"
#include "bbs_ietf/error.hpp"

namespace quorv::bbs_ietf {

// `messages` are all L signed message scalars; `disclosed` are 0-based positions in the
// caller's order (repeats allowed; the order enters the challenge). `blind` is given for a
// signature made by bbs_blind_sign (the holder's blind factor plus any signer blind).
BbsResult<Bytes> bbs_proof_gen(Ciphersuite suite, const G2Point& public_key,
                               const BbsSignature& signature, ByteView header,
                               ByteView presentation_header, std::span<const Scalar> messages,
                               std::span<const uint64_t> disclosed,
                               const std::optional<Scalar>& blind = std::nullopt);

// `disclosed` lists the disclosed messages in the prover's order; `total_count` is L.
BbsResult<bool> bbs_proof_verify(Ciphersuite suite, const G2Point& public_key, ByteView proof,
                                 ByteView header, ByteView presentation_header,
                                 std::span<const IndexedScalar> disclosed, uint64_t total_count);

// The challenge over the proof's commitments. `messages` is addressed by the disclosed indexes.
Scalar calculate_challenge(Ciphersuite suite, const G1Point& abar, const G1Point& bbar,
                           const G1Point& d, const G1Point& t1, const G1Point& t2,
                           std::span<const uint64_t> disclosed, std::span<const Scalar> messages,
                           const Scalar& domain, ByteView presentation_header);

}  // namespace quorv::bbs_ietf
