#pragma once

#include <span>

#include "schemes/bbs_ietf/ciphersuite.hpp"
#include "schemes/bbs_ietf/error.hpp"

namespace quorv::bbs_ietf {

// Deterministic signature over message scalars (already mapped in the same suite).
BbsResult<BbsSignature> bbs_sign(Ciphersuite suite, const Scalar& secret_key,
                                 const G2Point& public_key, ByteView header,
                                 std::span<const Scalar> messages);

// True when valid; false for any signature that does not verify (an identity
// public key or an identity A never verifies).
BbsResult<bool> bbs_verify(Ciphersuite suite, const G2Point& public_key,
                           const BbsSignature& signature, ByteView header,
                           std::span<const Scalar> messages);

}  // namespace quorv::bbs_ietf
