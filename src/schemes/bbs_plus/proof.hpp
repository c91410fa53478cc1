#pragma once
// Selective-disclosure proofs of a BBS+ signature:
//   L (u16 BE) ‖ bitvector (floor(L/8) + 1 bytes) ‖ A' ‖ Ā ‖ d ‖ N (u32) ‖ sub-proof 1 ‖ sub-proof
//   2
// with a sub-proof T ‖ count (u32) ‖ responses. The bitvector is the big-endian
// integer Σ 2^i over the revealed indexes, as every published proof has it.

#include <optional>
#include <set>

#include "schemes/bbs_plus/sign.hpp"

namespace quorv::bbs_signatures {

Bytes revealed_to_bitvector(uint64_t message_count, const std::set<uint64_t>& revealed);
std::set<uint64_t> bitvector_to_revealed(ByteView bits);

// A Schnorr proof over a list of G1 bases.
struct SubProof {
  G1Point commitment;
  std::vector<Scalar> responses;
};
void write_sub_proof(Bytes& out, const SubProof& proof);
// Exactly 52 + 32·count bytes, responses below r.
Result<SubProof, std::string> read_sub_proof(ByteView bytes);

// Errors are `Error` ("error: {}").
BbsResult<Bytes> bls_create_proof(ByteView public_key, ByteView signature, Messages messages,
                                  std::span<const uint64_t> revealed,
                                  std::optional<ByteView> nonce);
BbsResult<bool> bls_verify_proof(ByteView public_key, ByteView proof, Messages messages,
                                 std::optional<ByteView> nonce);

// I2OSP(H_s(nonce), 32), or 32 zero bytes without a nonce.
std::array<uint8_t, 32> nonce_scalar_bytes(std::optional<ByteView> nonce);

// The challenge of a signature proof (exposed for the published intermediates).
Scalar proof_challenge(const ExpandedKey& key, const G1Point& a_prime, const G1Point& a_bar,
                       const G1Point& d, const G1Point& t1, const G1Point& t2,
                       std::span<const uint64_t> hidden, std::optional<ByteView> nonce);

}  // namespace quorv::bbs_signatures
