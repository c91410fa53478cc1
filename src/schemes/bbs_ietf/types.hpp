#pragma once
// Values of the IETF BBS scheme over the BLS12-381 layer.

#include <cstdint>

#include "crypto/bls12_381/types.hpp"

namespace quorv::bbs_ietf {

namespace bls = crypto::bls12_381;
using crypto::bls12_381::G1Point;
using crypto::bls12_381::G2Point;
using crypto::bls12_381::Scalar;

// An IETF BBS signature (A, e); 80 octets on the wire.
struct BbsSignature {
  G1Point a;
  Scalar e;
  bool operator==(const BbsSignature&) const = default;
};

// A message scalar at a 0-based position among the signed messages.
struct IndexedScalar {
  uint64_t index = 0;
  Scalar scalar;
  bool operator==(const IndexedScalar&) const = default;
};

struct KeyPair {
  Scalar secret_key;
  G2Point public_key;
};

}  // namespace quorv::bbs_ietf
