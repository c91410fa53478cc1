#pragma once
// OpenSSL keys from and to JWK key material (big-endian integers, raw keys).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/ossl.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::jose {

struct EcCurve {
  std::string_view jwk_name;  // "P-256"
  const char* group;          // OpenSSL group name
  int nid;
  std::size_t size;  // bytes of a coordinate or scalar
};

// nullptr for a name that is not one of the four EC curves.
const EcCurve* find_ec_curve(std::string_view jwk_name);

// Public keys come from a process-wide cache of imported keys.
// The messages are OpenSSL's reports or a short description; never key bytes.
// `x` and `y`, when both given, are taken as the public point; otherwise it is computed.
Result<crypto::PkeyPtr, std::string> ec_private_key(const EcCurve& curve, ByteView d,
                                                    ByteView x = {}, ByteView y = {});
Result<crypto::PkeyPtr, std::string> ec_public_key(const EcCurve& curve, ByteView x, ByteView y);
// `type` is "ED25519", "ED448", "X25519" or "X448". A given public key `x` is
// used only once it has been found to belong to `d`.
Result<crypto::PkeyPtr, std::string> okp_private_key(const char* type, ByteView d, ByteView x = {});
Result<crypto::PkeyPtr, std::string> okp_public_key(const char* type, ByteView x);

struct RsaMembers {
  Bytes n, e, d, p, q, dp, dq, qi;
};
Result<crypto::PkeyPtr, std::string> rsa_private_key(const RsaMembers& m);
Result<crypto::PkeyPtr, std::string> rsa_public_key(ByteView n, ByteView e);

// Exported material of an EC key: d (when private), x and y, each at the curve's size.
struct EcPoint {
  Bytes d, x, y;
};
Result<EcPoint, std::string> ec_export(EVP_PKEY* key, const EcCurve& curve, bool with_private);
// Raw OKP keys.
Result<Bytes, std::string> okp_raw_public(EVP_PKEY* key);
Result<Bytes, std::string> okp_raw_private(EVP_PKEY* key);

}  // namespace quorv::jose
