#pragma once
// ECDSA signing on a private scalar imported into a cached curve group,
// without the provider import (which builds the group anew) per call.

#include <memory>
#include <string>

#include "crypto/ossl.hpp"
#include "jose/key_material.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

struct ec_key_st;

namespace quorv::jose {

struct EcKeyFree {
  void operator()(ec_key_st* key) const;  // clears the scalar
};
using EcSigningKey = std::unique_ptr<ec_key_st, EcKeyFree>;

// `d` must be in [1, n-1] of the curve.
Result<EcSigningKey, std::string> ec_signing_key(const EcCurve& curve, ByteView d);

// The JWS form R||S (each at the curve's size) of a signature over `digest`.
Result<Bytes, std::string> ecdsa_sign_digest(ec_key_st* key, ByteView digest, std::size_t size);

}  // namespace quorv::jose
