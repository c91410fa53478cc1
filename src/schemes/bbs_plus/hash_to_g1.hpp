#pragma once
// The scheme's hash to G1: expand_message_xmd over BLAKE2b-512 (128 bytes),
// two field elements, simplified SWU on the 11-isogenous curve and the isogeny,
// with the sign of y' chosen by the big-endian rule of the early hash-to-curve
// drafts (y' > (p-1)/2 exactly when u > (p-1)/2).

#include <string_view>

#include "schemes/bbs_plus/curve.hpp"

namespace quorv::bbs_signatures {

inline constexpr std::string_view kHashToG1Dst =
    "BLS12381G1_XMD:BLAKE2B_SSWU_RO_BBS+_SIGNATURES:1_0_0";

G1Point hash_to_g1(ByteView message);

// The image of one field element (exposed for the step-by-step vectors):
// `big_endian_rule` false gives the RFC 9380 image.
G1Point map_to_g1(const blst_fp& u, bool big_endian_rule);
// OS2IP(64 bytes) mod p.
blst_fp field_from_64(const uint8_t* in);

}  // namespace quorv::bbs_signatures
