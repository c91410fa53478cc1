#pragma once
// Strict readers of the key material, scalars and signatures of bbs-2023:
// no value at or above r, no zero secret key or e, no identity public key.

#include "schemes/bbs_ietf/error.hpp"
#include "schemes/bbs_ietf/types.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_2023 {

using bbs_ietf::BbsResult;

// 32 octets below r ("invalid scalar bytes" otherwise); zero allowed.
BbsResult<bbs_ietf::Scalar> read_scalar(ByteView octets);
// As read_scalar, and not zero.
BbsResult<bbs_ietf::Scalar> read_nonzero_scalar(ByteView octets);
// 96 octets of a compressed G2 point other than the identity.
BbsResult<bbs_ietf::G2Point> read_public_key(ByteView octets);
// 80 octets; e below r and not zero.
BbsResult<bbs_ietf::BbsSignature> read_signature(ByteView octets);

}  // namespace quorv::bbs_2023
