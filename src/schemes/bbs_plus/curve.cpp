/*
 * Reads and writes the scheme's field elements and curve points, and makes its random and hashed
 * scalars. The readers take a bare pointer and read a fixed width, so the caller must have checked
 * the length first: 32 bytes for a scalar, 48 for G1, 96 for G2. A bad encoding comes back as
 * nullopt, not as an exception.
 */
#include "schemes/bbs_plus/curve.hpp"

#include <blake2.h>
#include <openssl/crypto.h>

#include <stdexcept>

#include "crypto/bls12_381/random_scalar.hpp"

namespace quorv::bbs_signatures {

std::optional<Scalar> read_scalar(const uint8_t* in) {
  blst_scalar raw;
  blst_scalar_from_bendian(&raw, in);
  // Refusing a value of r or more, instead of reducing it, keeps one encoding per scalar; zero
  // passes.
  if (!blst_scalar_fr_check(&raw)) return std::nullopt;
  blst_fr fr;
  blst_fr_from_scalar(&fr, &raw);
  return Scalar::from_fr(fr);
}

Scalar hash_to_scalar(ByteView data) {
  uint8_t digest[48];
  if (blake2b(digest, data.data(), nullptr, sizeof digest, data.size(), 0) != 0)
    throw std::runtime_error("BLAKE2b failed");
  // Reducing 384 bits by the 255-bit r leaves only a negligible bias.
  return Scalar::reduce_be(digest, sizeof digest);
}

std::optional<Scalar> random_scalar() {
  Scalar s;
  if (!crypto::bls12_381::random_scalar(s)) return std::nullopt;
  return s;
}

std::optional<Scalar> random_nonzero_scalar() {
  for (int i = 0; i < 8; ++i) {
    auto s = random_scalar();
    if (!s) return std::nullopt;
    // A zero is drawn again, up to eight draws in all; a generator failure ends the loop at once.
    if (!s->is_zero()) return s;
  }
  return std::nullopt;
}

std::optional<G1Point> read_g1(const uint8_t* in) {
  if ((in[0] & 0x80) == 0) return std::nullopt;
  G1Point p;
  if (blst_p1_uncompress(&p.p, in) != BLST_SUCCESS) return std::nullopt;
  // Uncompressing shows only that the point is on the curve, so membership of the subgroup is
  // checked apart.
  if (!blst_p1_affine_in_g1(&p.p)) return std::nullopt;
  return p;
}

std::array<uint8_t, kG1CompressedSize> g1_compressed(const G1Point& p) {
  std::array<uint8_t, kG1CompressedSize> out{};
  blst_p1_affine_compress(out.data(), &p.p);
  return out;
}

std::array<uint8_t, kG1UncompressedSize> g1_uncompressed(const G1Point& p) {
  std::array<uint8_t, kG1UncompressedSize> out{};
  blst_p1_affine_serialize(out.data(), &p.p);
  return out;
}

std::optional<G2Point> read_public_key(const uint8_t* in) {
  if ((in[0] & 0x80) == 0) return std::nullopt;
  G2Point p;
  if (blst_p2_uncompress(&p.p, in) != BLST_SUCCESS) return std::nullopt;
  if (p.is_identity() || !blst_p2_affine_in_g2(&p.p)) return std::nullopt;
  return p;
}

std::array<uint8_t, kSignatureSize> signature_bytes(const Signature& sig) {
  // A fills bytes 0 to 47, e 48 to 79 and s 80 to 111.
  std::array<uint8_t, kSignatureSize> out{};
  auto a = g1_compressed(sig.a);
  auto e = sig.e.to_be();
  auto s = sig.s.to_be();
  std::copy(a.begin(), a.end(), out.begin());
  std::copy(e.begin(), e.end(), out.begin() + 48);
  std::copy(s.begin(), s.end(), out.begin() + 80);
  return out;
}

void append(Bytes& out, const uint8_t* data, size_t n) { out.insert(out.end(), data, data + n); }

void append_u32(Bytes& out, uint32_t v) {
  const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  append(out, b, 4);
}

void wipe(Scalar& s) { OPENSSL_cleanse(&s, sizeof s); }

void wipe(std::vector<Scalar>& scalars) {
  if (!scalars.empty()) OPENSSL_cleanse(scalars.data(), scalars.size() * sizeof(Scalar));
}

}  // namespace quorv::bbs_signatures
