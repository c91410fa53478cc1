#pragma once
// Octet forms of scalars, points, public keys and signatures, with their checks.

#include <array>
#include <string_view>

#include "schemes/bbs_ietf/error.hpp"
#include "schemes/bbs_ietf/types.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_ietf {

// 32 octets big-endian, below r ("invalid scalar bytes" otherwise); zero is accepted.
BbsResult<Scalar> octets_to_scalar(ByteView octets);
std::array<uint8_t, 32> scalar_to_octets(const Scalar& s);

// Compressed forms with curve and subgroup checks; the identity is accepted.
BbsResult<G1Point> octets_to_point_g1(ByteView octets);
std::array<uint8_t, 48> point_to_octets_g1(const G1Point& p);
BbsResult<G2Point> octets_to_point_g2(ByteView octets);
std::array<uint8_t, 96> point_to_octets_g2(const G2Point& p);

// "identity point for {name}": a signature's A or a proof's Abar, Bbar or D.
BbsIetfError identity_point(std::string_view name);

// A (48, compressed, not the identity) then e (32, big-endian, below r).
BbsResult<BbsSignature> octets_to_signature(ByteView octets);
std::array<uint8_t, 80> signature_to_octets(const BbsSignature& sig);

}  // namespace quorv::bbs_ietf
