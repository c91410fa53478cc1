#pragma once
// The BLS12-381 values and arithmetic the BBS+ code works with, and their
// encodings under this scheme's rules (scalars >= r refused, never reduced).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crypto/bls12_381/arith.hpp"
#include "crypto/bls12_381/types.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_signatures {

using crypto::bls12_381::G1Point;
using crypto::bls12_381::G2Point;
using crypto::bls12_381::Scalar;
namespace arith = crypto::bls12_381;

inline constexpr size_t kScalarSize = 32;        // FR_COMPRESSED_SIZE
inline constexpr size_t kG1CompressedSize = 48;  // G1_COMPRESSED_SIZE
inline constexpr size_t kG1UncompressedSize = 96;
inline constexpr size_t kG2CompressedSize = 96;
inline constexpr size_t kG2UncompressedSize = 192;
inline constexpr size_t kSignatureSize = 112;  // SIGNATURE_COMPRESSED_SIZE

// Big-endian, strictly below r.
std::optional<Scalar> read_scalar(const uint8_t* in);
// H_s: BLAKE2b with a 48-byte digest, read big-endian, reduced mod r.
Scalar hash_to_scalar(ByteView data);
// Uniform in Fr from 64 random bytes; nullopt when the generator fails.
std::optional<Scalar> random_scalar();
std::optional<Scalar> random_nonzero_scalar();

// Compressed G1 with curve and subgroup checks; the identity is accepted here,
// callers refuse it where it matters.
std::optional<G1Point> read_g1(const uint8_t* in);
std::array<uint8_t, kG1CompressedSize> g1_compressed(const G1Point& p);
std::array<uint8_t, kG1UncompressedSize> g1_uncompressed(const G1Point& p);

// Compressed G2 public key: on the curve, in the subgroup, not the identity.
std::optional<G2Point> read_public_key(const uint8_t* in);

// The signature (A, e, s).
struct Signature {
  G1Point a;
  Scalar e;
  Scalar s;
};
std::array<uint8_t, kSignatureSize> signature_bytes(const Signature& sig);

void append(Bytes& out, const uint8_t* data, size_t n);
template <size_t N>
void append(Bytes& out, const std::array<uint8_t, N>& a) {
  append(out, a.data(), N);
}
void append_u32(Bytes& out, uint32_t v);

// Wipes secret scalars held in a vector.
void wipe(std::vector<Scalar>& scalars);
void wipe(Scalar& s);

}  // namespace quorv::bbs_signatures
