#pragma once
// Blind issuance: the holder commits to hidden messages, C = s'·h0 + Σ m_j·h[j]
// over the generators of the full message count, with a proof of knowledge of
// the opening (z = ρ − c·x, checked as T = Σ g·z + c·C); the issuer's blind
// signature is unblinded by adding s' to s.

#include <map>
#include <optional>
#include <span>
#include <string>

#include "schemes/bbs_plus/proof.hpp"

namespace quorv::bbs_signatures {

struct BlindCommitment {
  Bytes commitment;                // 48
  Bytes challenge_hash;            // 32
  Bytes blinding_factor;           // 32, the holder's secret
  Bytes proof_of_hidden_messages;  // 52 + 32·(k + 1)
};

BbsResult<BlindCommitment> bls_blind_signature_commitment(ByteView public_key,
                                                          const std::map<uint64_t, Bytes>& messages,
                                                          ByteView nonce, uint64_t message_count);

// The blinded indexes name a set, in any order: "blinded index {} is given
// twice" for a repeat, "blinded index {} out of range (message count: {})" for
// one the count cannot hold. Either would let a commitment to fewer messages
// pass as one to those listed.
std::optional<std::string> blinded_indexes_fault(std::span<const uint64_t> blinded,
                                                 uint64_t message_count);

// Refuses a list that blinded_indexes_fault faults, after the sizes.
BbsResult<bool> bls_verify_blind_signature_proof(ByteView public_key, ByteView commitment,
                                                 ByteView challenge_hash,
                                                 ByteView proof_of_hidden_messages,
                                                 std::span<const uint64_t> blinded, ByteView nonce,
                                                 uint64_t message_count);

BbsResult<Bytes> bls_unblind_signature(ByteView blind_signature, ByteView blinding_factor);

// What the issuer checks before it signs over a commitment: the holder's
// proof of knowledge of its opening, for the blinded indexes and the nonce.
struct CommitmentProof {
  Bytes challenge_hash;
  Bytes proof_of_hidden_messages;
  std::vector<uint64_t> blinded;
  Bytes nonce;
};

// b = P1 + C + s''·h0 + Σ known m·h; A = (x + e)^-1·b; A ‖ e ‖ s''. With a
// commitment proof, a commitment whose proof fails is never signed.
BbsResult<Bytes> bls_blind_sign(ByteView public_key, ByteView secret_key, ByteView commitment,
                                const std::map<uint64_t, Bytes>& known, uint64_t message_count,
                                const CommitmentProof* proof);

// The message count within `window` of `near` (`near` itself left out) for
// which the commitment proof holds: what the holder committed for when it does
// not hold for the count the issuer signs. None when no such count is found.
std::optional<uint64_t> commitment_message_count(ByteView public_key, ByteView commitment,
                                                 const CommitmentProof& proof, uint64_t near,
                                                 uint64_t window);

// c = H_s(unc(h0) ‖ unc(h[j])… ‖ unc(T) ‖ unc(C) ‖ I2OSP(H_s(nonce), 32))
Scalar commitment_challenge(const ExpandedKey& key, std::span<const uint64_t> hidden,
                            const G1Point& t, const G1Point& c, ByteView nonce);

}  // namespace quorv::bbs_signatures
