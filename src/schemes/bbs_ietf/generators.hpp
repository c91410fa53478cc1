#pragma once
// Q_1 and H_1 ... H_L. The chain is prefix-stable, so each ciphersuite keeps one
// process-wide table that grows to the largest count asked and serves every call.

#include <cstdint>
#include <vector>

#include "schemes/bbs_ietf/ciphersuite.hpp"

namespace quorv::bbs_ietf {

struct Generators {
  G1Point q1;
  std::vector<G1Point> h;  // H_(i+1) belongs to the message at position i
};

// No error; counts above kMaxMessageCount + 1 are refused by the operations before
// they get here.
Generators create_generators(Ciphersuite suite, uint64_t count);

// RFC 9380 hash_to_curve for G1 (random oracle, SSWU) over the suite's expander.
G1Point hash_to_curve_g1(Ciphersuite suite, ByteView msg, ByteView dst);

}  // namespace quorv::bbs_ietf
