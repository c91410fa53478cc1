#pragma once
// The key pair's outside forms: the lenient reading of base58 options that
// the Node classes use, did:key fingerprints and JWK members.

#include <optional>
#include <string>
#include <string_view>

#include "proofs/bbs_2020/bls_12381_g2_keypair/key_pair.hpp"
#include "util/result.hpp"

namespace quorv::jsonld::signatures {

// Keys handed in from outside are at most this long: base58 costs time
// quadratic in the length, and no key of this scheme comes near it.
inline constexpr size_t kMaxOutsideKeyBytes = 4096;

// Type "Bls12381G2Key2020", id and controller copied, each key decoded from
// base58; a key that is absent, not base58 or past the size bound stays absent.
Bls12381G2KeyPair key_pair_from_options_lenient(const std::optional<KeyPairOptions>& options);

// Base58, refusing texts that would decode past the size bound.
Result<Bytes, std::string> bounded_base58_decode(std::string_view text);

// "z" + base58(0xEB 0x01 ‖ key).
std::string fingerprint_of_key(ByteView public_key);
// The same from base58 text: "failed to decode public_key_base58 value. error: {}".
Result<std::string, std::string> fingerprint_from_public_key(std::string_view public_key_base58);

// Whether `fingerprint` names `public_key`, or the reason it does not.
Result<bool, std::string> verify_fingerprint(std::string_view fingerprint,
                                             const std::optional<Bytes>& public_key);

// The key pair of a did:key fingerprint; id and controller default to
// "#" + fingerprint and "did:key:" + fingerprint.
Result<Bls12381G2KeyPair, std::string> key_pair_from_fingerprint(
    std::string_view fingerprint, std::optional<std::string> id,
    std::optional<std::string> controller);

// A JWK "x" or "d": base64url, a canonical "=" tail allowed; "failed to
// decode base64 url_safe. error {}".
Result<Bytes, std::string> jwk_member_bytes(std::string_view text);

// "Bls12381G2"/"BLS12381_G2" pass; G1 names: "curve value: {} not allowed";
// others: "no matching BlsNamedCurve for value: {}".
Result<bool, std::string> check_jwk_curve(std::string_view crv);

}  // namespace quorv::jsonld::signatures
