#pragma once
// Process-wide, bounded, thread-safe caches for JOSE key import. They hold only
// what public inputs determine: curve groups, public keys by their material,
// and the digests of Edwards key pairs whose public half was already checked.
// No private key outlives the call that imported it.

#include <cstddef>
#include <functional>
#include <string>

#include <openssl/ec.h>

#include "crypto/ossl.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::jose {

inline constexpr std::size_t kPublicKeyCacheSize = 256;
inline constexpr std::size_t kCheckedPairCacheSize = 256;

// The group of a named curve (OpenSSL NID), built once; nullptr if OpenSSL cannot.
const EC_GROUP* curve_group(int nid);

// The public key stored under `material` (a text that names the key type and
// all its public bytes), built by `build` on a miss.
Result<crypto::PkeyPtr, std::string> cached_public_key(
    const std::string& material,
    const std::function<Result<crypto::PkeyPtr, std::string>()>& build);

// Whether the public key `x` was already found to belong to the private key
// `d` of `type`; the cache keeps a SHA-256 digest of the pair, never `d`.
bool is_checked_pair(const char* type, ByteView d, ByteView x);
void remember_checked_pair(const char* type, ByteView d, ByteView x);

}  // namespace quorv::jose
