#pragma once

#include <optional>

#include "schemes/bbs_ietf/ciphersuite.hpp"
#include "schemes/bbs_ietf/error.hpp"

namespace quorv::bbs_ietf {

// Deterministic in (ikm, key_info); without ikm, 32 fresh random octets take its place.
// Fails with KeyGen "IKM must be at least 32 bytes" or "derived secret key is zero".
BbsResult<KeyPair> bbs_keygen(Ciphersuite suite, std::optional<ByteView> ikm, ByteView key_info);

// PK = SK * P2.
G2Point public_key_from_secret(const Scalar& secret_key);

}  // namespace quorv::bbs_ietf
