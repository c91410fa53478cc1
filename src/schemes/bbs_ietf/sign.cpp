/*
 * Makes and checks signatures (A, e) over message scalars. Signing and verification both derive
 * the generators and the domain from the message count, key and header, then build the point B
 * through message_point, so the two agree on B for equal inputs. Signing scales B by the inverse
 * of SK + e, and verification undoes that inside a pairing equation without the secret key. The
 * entry points that take a Ciphersuite just look up its Profile and forward.
 */
#include "schemes/bbs_ietf/sign.hpp"

#include <string>
#include <vector>

#include "crypto/bls12_381/arith.hpp"
#include "schemes/bbs_ietf/core.hpp"
#include "schemes/bbs_ietf/octets.hpp"

namespace quorv::bbs_ietf {

namespace {

std::string count_mismatch(size_t got, size_t want) {
  return "generator count mismatch: got " + std::to_string(got) + " H generators for " +
         std::to_string(want) + " messages";
}

// B = P1 + Q_1 * domain + H_1 * msg_1 + ... + H_L * msg_L. The signer's messages are public
// to it; the last `secret_tail` ones (a holder's blind) go through constant-time
// multiplication.
blst_p1 message_point(const Profile& profile, const Generators& gens, const Scalar& domain,
                      std::span<const Scalar> messages, size_t secret_tail = 0) {
  // Needs secret_tail <= messages.size(), as the subtraction is unsigned. With 5 messages and a
  // tail of 1, open is 4: Q_1 and H_1..H_4 form the public sum, and H_5 goes to sum_secret.
  const size_t open = messages.size() - secret_tail;
  std::vector<G1Point> points;
  std::vector<Scalar> scalars;
  points.reserve(open + 1);
  scalars.reserve(open + 1);
  points.push_back(gens.q1);
  scalars.push_back(domain);
  for (size_t i = 0; i < open; ++i) {
    points.push_back(gens.h[i]);
    scalars.push_back(messages[i]);
  }
  blst_p1 b = bls::add(bls::msm_public(points, scalars), profile.base_point());
  if (secret_tail == 0) return b;
  return bls::add(
      b, bls::sum_secret(std::span(gens.h).subspan(open, secret_tail), messages.subspan(open)));
}

}  // namespace

BbsResult<BbsSignature> sign(const Profile& profile, const Scalar& secret_key,
                             const G2Point& public_key, ByteView header,
                             std::span<const Scalar> messages) {
  if (messages.size() > kMaxMessageCount)
    return make_err(BbsIetfError::sign(count_too_large(messages.size())));
  Generators gens = create_generators(profile, messages.size());
  // message_point indexes gens.h by message position, so the counts must match before it runs.
  if (gens.h.size() != messages.size())
    return make_err(BbsIetfError::sign(count_mismatch(gens.h.size(), messages.size())));
  auto pk = point_to_octets_g2(public_key);
  Scalar domain = calculate_domain(profile, pk, messages.size(), gens, header);
  // No randomness is drawn here: e comes from the key, the domain and the messages, so equal
  // inputs give the same signature.
  Scalar e = signature_scalar(profile, secret_key, domain, messages);
  blst_p1 b = message_point(profile, gens, domain, messages);
  Scalar sk_e = secret_key + e;
  // Zero has no inverse, so A could not be formed.
  if (sk_e.is_zero()) return make_err(BbsIetfError::sign("SK + e is zero, cannot invert"));
  return BbsSignature{G1Point::from(bls::mul_secret(b, sk_e.inverse())), e};
}

BbsResult<bool> verify(const Profile& profile, const G2Point& public_key,
                       const BbsSignature& signature, ByteView header,
                       std::span<const Scalar> messages, size_t secret_tail) {
  if (messages.size() > kMaxMessageCount)
    return make_err(BbsIetfError::verify(count_too_large(messages.size())));
  // No valid signature has these; an identity key would accept forgeries.
  if (public_key.is_identity() || signature.a.is_identity()) return false;
  Generators gens = create_generators(profile, messages.size());
  if (gens.h.size() != messages.size())
    return make_err(BbsIetfError::verify(count_mismatch(gens.h.size(), messages.size())));
  auto pk = point_to_octets_g2(public_key);
  Scalar domain = calculate_domain(profile, pk, messages.size(), gens, header);
  // With A = B * 1/(SK + e), pairing A with W' = P2 * (SK + e) equals pairing B with P2. Negating
  // B turns that equality into one product that must be one.
  G1Point neg_b =
      G1Point::from(bls::neg(message_point(profile, gens, domain, messages, secret_tail)));

  // W' = PK + P2 * e
  blst_p2 w;
  blst_p2_from_affine(&w, &public_key.p);
  blst_scalar e = signature.e.to_blst();
  blst_p2 p2e;
  // 255 bits cover the whole range of a scalar modulo the BLS12-381 group order.
  blst_p2_mult(&p2e, blst_p2_generator(), e.b, 255);
  // The plain blst addition does not handle equal operands; this form also covers PK equal to P2 *
  // e.
  blst_p2_add_or_double(&w, &w, &p2e);
  return bls::pairing_product_is_one(signature.a, G2Point::from(w), neg_b, G2Point::generator());
}

BbsResult<BbsSignature> bbs_sign(Ciphersuite suite, const Scalar& secret_key,
                                 const G2Point& public_key, ByteView header,
                                 std::span<const Scalar> messages) {
  return sign(Profile::of(suite), secret_key, public_key, header, messages);
}

BbsResult<bool> bbs_verify(Ciphersuite suite, const G2Point& public_key,
                           const BbsSignature& signature, ByteView header,
                           std::span<const Scalar> messages) {
  return verify(Profile::of(suite), public_key, signature, header, messages);
}

}  // namespace quorv::bbs_ietf
