#pragma once
// Selective-disclosure proofs: 272 + 32*U octets, or 304 + 32*U with a blind response.

#include <optional>
#include <span>

#include "schemes/bbs_ietf/ciphersuite.hpp"
#include "schemes/bbs_ietf/error.hpp"

namespace quorv::bbs_ietf {

// `messages` are all L signed message scalars; `disclosed` are 0-based positions in any
// order, sorted ascending before they enter the challenge; a repeat is refused ("disclosed
// index {} given more than once"). `blind` is given for a signature made by bbs_blind_sign
// (the prover blind plus any signer blind): it is message L, always hidden, and its
// response follows the others (304 + 32*U octets).
BbsResult<Bytes> bbs_proof_gen(Ciphersuite suite, const G2Point& public_key,
                               const BbsSignature& signature, ByteView header,
                               ByteView presentation_header, std::span<const Scalar> messages,
                               std::span<const uint64_t> disclosed,
                               const std::optional<Scalar>& blind = std::nullopt);

// bbs_proof_gen for a holder that has not checked its signature: the signature must hold for
// the messages (and blind), checked with the B the proof is made from (one pairing product
// more). A separate bbs_verify would put the hidden messages through variable-time code.
// A signature that does not hold gives "verify error: signature does not hold for the messages".
BbsResult<Bytes> bbs_checked_proof_gen(Ciphersuite suite, const G2Point& public_key,
                                       const BbsSignature& signature, ByteView header,
                                       ByteView presentation_header,
                                       std::span<const Scalar> messages,
                                       std::span<const uint64_t> disclosed,
                                       const std::optional<Scalar>& blind = std::nullopt);

// `disclosed` lists the disclosed messages in any order (sorted as above, repeats refused);
// `total_count` is L. A proof of the blind form's length is verified over L + 1 messages.
BbsResult<bool> bbs_proof_verify(Ciphersuite suite, const G2Point& public_key, ByteView proof,
                                 ByteView header, ByteView presentation_header,
                                 std::span<const IndexedScalar> disclosed, uint64_t total_count);

// The challenge over the proof's commitments; `disclosed` ascending and distinct, `messages`
// addressed by those indexes.
Scalar calculate_challenge(Ciphersuite suite, const G1Point& abar, const G1Point& bbar,
                           const G1Point& d, const G1Point& t1, const G1Point& t2,
                           std::span<const uint64_t> disclosed, std::span<const Scalar> messages,
                           const Scalar& domain, ByteView presentation_header);

}  // namespace quorv::bbs_ietf
