#pragma once
// Hashing to the scalar field and to G1 over an expander.

#include "crypto/bls12_381/expand_message.hpp"
#include "crypto/bls12_381/types.hpp"

namespace quorv::crypto::bls12_381 {

// OS2IP(expand(msg, dst, 48)) mod r; zero is returned as is.
Scalar hash_to_scalar(const Expander& expander, ByteView msg, ByteView dst);

// RFC 9380 hash_to_curve for G1 (random oracle, SSWU): a 128-octet expansion, two field
// elements, blst's map to the curve with cofactor clearing.
blst_p1 hash_to_curve_g1_jacobian(const Expander& expander, ByteView msg, ByteView dst);
G1Point hash_to_curve_g1(const Expander& expander, ByteView msg, ByteView dst);

}  // namespace quorv::crypto::bls12_381
