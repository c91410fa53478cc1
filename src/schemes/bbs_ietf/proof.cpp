/*
 * Makes and checks proofs that someone holds a signature over a list of messages while showing
 * only some of them. proof_gen validates its input and hands it to prove, which randomizes the
 * signature, commits to random masks, hashes everything into a challenge and writes masked
 * responses. proof_verify reads the same layout back, recomputes the two commitments from the
 * responses, and accepts when the challenge comes out equal and a pairing ties the points to the
 * public key. Both sides must derive the same generators, domain, index order and challenge input,
 * so a change to one needs the same change in the other.
 */
#include "schemes/bbs_ietf/proof.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "crypto/bls12_381/arith.hpp"
#include "schemes/bbs_ietf/core.hpp"
#include "schemes/bbs_ietf/octets.hpp"

namespace quorv::bbs_ietf {

namespace {

BbsIetfError index_out_of_range(uint64_t index, uint64_t count) {
  return BbsIetfError::proof("disclosed index " + std::to_string(index) +
                             " out of range (message count: " + std::to_string(count) + ")");
}

BbsIetfError index_repeated(uint64_t index) {
  return BbsIetfError::proof("disclosed index " + std::to_string(index) + " given more than once");
}

// std::to_string has no overload for 128-bit integers. Digits come out lowest first, so 304 is
// collected as 4, 0, 3 and reversed on return.
std::string u128_text(unsigned __int128 v) {
  if (v == 0) return "0";
  std::string s;
  while (v) {
    s.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  return {s.rbegin(), s.rend()};
}

// 0..count-1 without the (ascending, distinct) disclosed indexes.
std::vector<uint64_t> undisclosed_indexes(uint64_t count, std::span<const uint64_t> disclosed) {
  std::vector<uint64_t> out;
  // Indexes that are distinct and below count keep this subtraction from wrapping.
  out.reserve(count - disclosed.size());
  size_t k = 0;
  for (uint64_t i = 0; i < count; ++i) {
    // The cursor k moves only on a match, which is why the order matters: with count 5, the list
    // 1, 3 leaves 0, 2, 4, but 3, 1 would wait at 3 and report 1 as hidden.
    if (k < disclosed.size() && disclosed[k] == i) {
      ++k;
      continue;
    }
    out.push_back(i);
  }
  return out;
}

// ProofGen over all `messages` with `disclosed` ascending and distinct, every index below
// the count. A blind proof is this over the L + 1 messages whose last is the blind.
BbsResult<Bytes> prove(const Profile& profile, const G2Point& public_key,
                       const BbsSignature& signature, ByteView header, ByteView presentation_header,
                       std::span<const Scalar> messages, std::span<const uint64_t> disclosed,
                       bool check_signature) {
  const uint64_t count = messages.size();
  const std::vector<uint64_t> hidden = undisclosed_indexes(count, disclosed);
  const size_t u = hidden.size();
  Generators gens = create_generators(profile, count);
  auto pk = point_to_octets_g2(public_key);
  Scalar domain = calculate_domain(profile, pk, count, gens, header);

  auto draw = [&profile](Scalar& s, bool nonzero) {
    do {
      if (!profile.draw_scalar(s)) return false;
    } while (nonzero && s.is_zero());
    return true;
  };
  Scalar r1, r2, e_t, r1_t, r3_t;
  std::vector<Scalar> m_t(u);
  // r1 and r2 must not be zero: either would turn Abar into the identity, which the verifier
  // refuses, and r2 is inverted below. The other three are masks and may take any value. The order
  // of the draws is fixed, since an injected source hands out its scalars in sequence.
  bool ok = draw(r1, true) && draw(r2, true) && draw(e_t, false) && draw(r1_t, false) &&
            draw(r3_t, false);
  ok = ok && profile.draw_scalars(m_t);
  if (!ok) return make_err(BbsIetfError::proof("system RNG failed"));

  // B: the disclosed messages are public, the hidden ones (the blind among them) are not.
  std::vector<G1Point> pub_points{gens.q1}, sec_points;
  std::vector<Scalar> pub_scalars{domain}, sec_scalars;
  for (uint64_t i : disclosed) {
    pub_points.push_back(gens.h[i]);
    pub_scalars.push_back(messages[i]);
  }
  for (uint64_t i : hidden) {
    sec_points.push_back(gens.h[i]);
    sec_scalars.push_back(messages[i]);
  }
  // B = P1 + Q_1 * domain + the sum of H_(i+1) * m_i over all messages. The base point has factor
  // one, so it is simply added.
  blst_p1 b = bls::add(bls::msm_public(pub_points, pub_scalars), profile.base_point());
  b = bls::add(b, bls::sum_secret(sec_points, sec_scalars));
  // e(A, PK + P2 * e) == e(B, P2), with the B the proof is made from.
  if (check_signature) {
    const blst_p2 w =
        bls::add(public_key.jacobian(), bls::mul_secret(G2Point::generator(), signature.e));
    // B is negated so that the equation becomes a product of two pairings equal to one. An
    // identity key is refused because its secret is zero, and anyone could then compute a matching
    // A as B * (1/e).
    if (public_key.is_identity() ||
        !bls::pairing_product_is_one(signature.a, G2Point::from(w), G1Point::from(bls::neg(b)),
                                     G2Point::generator()))
      return make_err(BbsIetfError::verify("signature does not hold for the messages"));
  }

  const G1Point d = G1Point::from(bls::mul_secret(b, r2));
  const G1Point abar = G1Point::from(bls::mul_secret(signature.a, r1 * r2));
  // Bbar = D * r1 - Abar * e and T1 = Abar * e~ + D * r1~: one pair of sums over D and Abar.
  const std::array<G1Point, 2> bases{d, abar};
  // Factors follow the order of the bases, D first and Abar second. Subtracting from the zero
  // scalar gives -e.
  const std::array<Scalar, 2> bbar_scalars{r1, Scalar() - signature.e}, t1_scalars{r1_t, e_t};
  const auto [bbar_sum, t1_sum] = bls::sum_secret_pair(bases, bbar_scalars, t1_scalars);
  const G1Point bbar = G1Point::from(bbar_sum);
  const G1Point t1 = G1Point::from(t1_sum);
  // As D = B * r2, D * r3 gives B back. This is how the proof ties D to the messages without
  // revealing r2.
  const Scalar r3 = r2.inverse();

  // T2 = D * r3~ + the sum of H_(j+1) * m~ over the hidden messages. sec_points and m_t both
  // follow the order of hidden, so each mask meets its own generator.
  std::vector<G1Point> t2_points{d};
  std::vector<Scalar> t2_scalars{r3_t};
  t2_points.insert(t2_points.end(), sec_points.begin(), sec_points.end());
  t2_scalars.insert(t2_scalars.end(), m_t.begin(), m_t.end());
  const G1Point t2 = G1Point::from(bls::sum_secret(t2_points, t2_scalars));

  // The full message list can be passed, since only the entries at disclosed indexes are read.
  const Scalar c = calculate_challenge(profile, abar, bbar, d, t1, t2, disclosed, messages, domain,
                                       presentation_header);

  Bytes out;
  // Three points of 48 octets and four scalars of 32 make 272, plus 32 for each hidden message:
  // three hidden ones give 368.
  out.reserve(272 + 32 * u);
  auto put = [&out](ByteView v) { out.insert(out.end(), v.begin(), v.end()); };
  for (const G1Point* p : {&abar, &bbar, &d}) put(point_to_octets_g1(*p));
  // Each response is a mask plus or minus its secret times c. The signs are chosen so that the
  // secret parts cancel when the verifier rebuilds T1 and T2: Bbar * c holds D * r1 * c - Abar * e
  // * c, which the responses for e and r1 offset.
  put(scalar_to_octets(e_t + signature.e * c));
  put(scalar_to_octets(r1_t - r1 * c));
  put(scalar_to_octets(r3_t - r3 * c));
  // No indexes are written. Response k belongs to hidden[k], and the verifier rebuilds that list
  // from the disclosed indexes.
  for (size_t k = 0; k < u; ++k) put(scalar_to_octets(m_t[k] + messages[hidden[k]] * c));
  put(scalar_to_octets(c));
  return out;
}

}  // namespace

// Prover and verifier both call this, so it fixes the exact octets hashed. The two variable parts,
// the disclosed pairs and the presentation header, are each preceded by their length, so that
// different inputs cannot run together into the same string.
Scalar calculate_challenge(const Profile& profile, const G1Point& abar, const G1Point& bbar,
                           const G1Point& d, const G1Point& t1, const G1Point& t2,
                           std::span<const uint64_t> disclosed, std::span<const Scalar> messages,
                           const Scalar& domain, ByteView presentation_header) {
  Bytes c;
  // The fixed part is 8 for the count, 240 for five points, 32 for the domain and 8 for the header
  // length, 288 in all. Each disclosed message adds an index of 8 and a scalar of 32.
  c.reserve(288 + 40 * disclosed.size() + presentation_header.size());
  auto put = [&c](ByteView b) { c.insert(c.end(), b.begin(), b.end()); };
  put(i2osp8(disclosed.size()));
  for (uint64_t i : disclosed) {
    put(i2osp8(i));
    put(scalar_to_octets(messages[i]));
  }
  for (const G1Point* p : {&abar, &bbar, &d, &t1, &t2}) put(point_to_octets_g1(*p));
  put(scalar_to_octets(domain));
  put(i2osp8(presentation_header.size()));
  put(presentation_header);
  return hash_to_scalar(profile.suite, c, as_bytes(profile.dst("H2S_")));
}

Scalar calculate_challenge(Ciphersuite suite, const G1Point& abar, const G1Point& bbar,
                           const G1Point& d, const G1Point& t1, const G1Point& t2,
                           std::span<const uint64_t> disclosed, std::span<const Scalar> messages,
                           const Scalar& domain, ByteView presentation_header) {
  return calculate_challenge(Profile::of(suite), abar, bbar, d, t1, t2, disclosed, messages, domain,
                             presentation_header);
}

BbsResult<Bytes> proof_gen(const Profile& profile, const G2Point& public_key,
                           const BbsSignature& signature, ByteView header,
                           ByteView presentation_header, std::span<const Scalar> messages,
                           std::span<const uint64_t> disclosed, const std::optional<Scalar>& blind,
                           bool check_signature) {
  const uint64_t count = messages.size();
  // Not a signature: its proof would carry the identity Abar, which no verifier takes.
  if (signature.a.is_identity())
    return make_err(BbsIetfError::proof("signature A is the identity point"));
  // The bound leaves the blind out, so its position, which equals count, cannot be disclosed.
  for (uint64_t i : disclosed)
    if (i >= count) return make_err(index_out_of_range(i, count));
  // prove needs ascending indexes, so a copy is sorted. The caller may list them in any order, and
  // the messages keep their positions.
  std::vector<uint64_t> sorted(disclosed.begin(), disclosed.end());
  if (auto rep = sort_and_find_repeat(sorted)) return make_err(index_repeated(*rep));
  // The blind takes up one of the 65536 places, leaving 65535 for messages.
  const uint64_t max = blind ? kMaxMessageCount - 1 : kMaxMessageCount;
  if (count > max) return make_err(BbsIetfError::proof(count_too_large(count, max)));
  if (!blind)
    return prove(profile, public_key, signature, header, presentation_header, messages, sorted,
                 check_signature);
  // The blind goes last, at position L, where it pairs with H_(L+1) and counts as hidden.
  std::vector<Scalar> all(messages.begin(), messages.end());
  all.push_back(*blind);
  return prove(profile, public_key, signature, header, presentation_header, all, sorted,
               check_signature);
}

// Malformed input, such as a bad index, length or encoding, is an error. A proof that decodes but
// does not hold gives false, so callers have to look at both.
BbsResult<bool> proof_verify(const Profile& profile, const G2Point& public_key, ByteView proof,
                             ByteView header, ByteView presentation_header,
                             std::span<const IndexedScalar> disclosed, uint64_t total_count) {
  for (const IndexedScalar& m : disclosed)
    if (m.index >= total_count) return make_err(index_out_of_range(m.index, total_count));
  std::vector<IndexedScalar> pairs(disclosed.begin(), disclosed.end());
  // Whole pairs are sorted, so each scalar stays with its index.
  std::sort(pairs.begin(), pairs.end(),
            [](const IndexedScalar& x, const IndexedScalar& y) { return x.index < y.index; });
  std::vector<uint64_t> order;
  order.reserve(pairs.size());
  for (const IndexedScalar& m : pairs) order.push_back(m.index);
  // Distinct indexes below total_count also cannot outnumber it, so the subtraction that gives U
  // does not wrap.
  if (auto at = std::adjacent_find(order.begin(), order.end()); at != order.end())
    return make_err(index_repeated(*at));

  // The length settles U, and whether the blind is message L, before any hashing, so a
  // short proof with a huge count is cheap.
  const uint64_t u_plain = total_count - order.size();
  // The sum is taken in 128 bits because 32 * U passes 64 bits once U reaches 2^59, and a wrapped
  // value could match a short proof. With 5 messages and 2 disclosed, U is 3, so 368 octets mean a
  // plain proof and 400 a blind one.
  const unsigned __int128 plain = 272 + static_cast<unsigned __int128>(32) * u_plain;
  const unsigned __int128 blind_len = plain + 32;
  const bool blind = proof.size() == blind_len;
  if (proof.size() != plain && !blind)
    return make_err(BbsIetfError::proof("proof length mismatch: expected " + u128_text(plain) +
                                        " or " + u128_text(blind_len) + " (blind), got " +
                                        std::to_string(proof.size())));
  const uint64_t max = blind ? kMaxMessageCount - 1 : kMaxMessageCount;
  if (total_count > max) return make_err(BbsIetfError::proof(count_too_large(total_count, max)));
  // From here the blind is an ordinary hidden message at index total_count, so it comes last in
  // the hidden list.
  const uint64_t count = blind ? total_count + 1 : total_count;
  const size_t u = blind ? u_plain + 1 : u_plain;

  // The length check above makes the reads below fit exactly. They share this offset, so their
  // order must follow the one in which prove wrote the fields.
  size_t off = 0;
  // One encoding per proof: no identity point, every scalar below r.
  auto point = [&](std::string_view name) -> BbsResult<G1Point> {
    G1Point p = QUORV_TRY(octets_to_point_g1(proof.subspan(off, 48)));
    off += 48;
    if (p.is_identity()) return make_err(identity_point(name));
    return p;
  };
  auto scalar = [&]() {
    auto r = octets_to_scalar(proof.subspan(off, 32));
    off += 32;
    return r;
  };
  const G1Point abar = QUORV_TRY(point("Abar"));
  const G1Point bbar = QUORV_TRY(point("Bbar"));
  const G1Point d = QUORV_TRY(point("D"));
  const Scalar e_h = QUORV_TRY(scalar());
  const Scalar r1_h = QUORV_TRY(scalar());
  const Scalar r3_h = QUORV_TRY(scalar());
  std::vector<Scalar> m_h(u);
  for (auto& m : m_h) m = QUORV_TRY(scalar());
  const Scalar c = QUORV_TRY(scalar());

  // An identity key would accept forgeries.
  if (public_key.is_identity()) return false;

  Generators gens = create_generators(profile, count);
  // Injected generators may be fewer than asked for, and the lookups in gens.h below would then
  // run past its end.
  if (gens.h.size() != count) return false;
  auto pk = point_to_octets_g2(public_key);
  const Scalar domain = calculate_domain(profile, pk, count, gens, header);

  // T1 = Bbar * c + Abar * e^ + D * r1^. For an honest proof the terms with c cancel, which leaves
  // the prover's Abar * e~ + D * r1~.
  const G1Point t1 = G1Point::from(
      bls::msm_public(std::vector<G1Point>{bbar, abar, d}, std::vector<Scalar>{c, e_h, r1_h}));

  // T2 = (P1 + Q_1*domain + sum H*m)*c + D*r3^ + sum H*m^, as one sum; in the blind form
  // the last m^ is the blind's, on H_(L+1).
  const std::vector<uint64_t> hidden = undisclosed_indexes(count, order);
  std::vector<G1Point> points{profile.base_point(), gens.q1, d};
  // The factor c is multiplied into each scalar of the bracket, which saves a separate
  // multiplication of the inner sum.
  std::vector<Scalar> scalars{c, domain * c, r3_h};
  for (const IndexedScalar& m : pairs) {
    points.push_back(gens.h[m.index]);
    scalars.push_back(m.scalar * c);
  }
  for (size_t k = 0; k < u; ++k) {
    points.push_back(gens.h[hidden[k]]);
    scalars.push_back(m_h[k]);
  }
  const G1Point t2 = G1Point::from(bls::msm_public(points, scalars));

  // calculate_challenge looks messages up by index, so the disclosed scalars are spread to their
  // positions. The remaining slots keep their default value and are not read.
  std::vector<Scalar> by_index(count);
  for (const IndexedScalar& m : pairs) by_index[m.index] = m.scalar;
  const Scalar cv = calculate_challenge(profile, abar, bbar, d, t1, t2, order, by_index, domain,
                                        presentation_header);
  // T1 and T2 depend on c and on the responses, so an altered response or disclosed message
  // changes the hash and ends here.
  if (!(cv == c)) return false;

  blst_p1 neg_bbar = bls::neg(bbar.jacobian());
  // Tests e(Abar, PK) == e(Bbar, P2), that is, whether Bbar is Abar times the issuer's secret key.
  // The challenge alone does not show this, so both tests are needed.
  return bls::pairing_product_is_one(abar, public_key, G1Point::from(neg_bbar),
                                     G2Point::generator());
}

// The signature is not tested against the messages here. One that does not hold still yields
// octets, which proof_verify then turns down.
BbsResult<Bytes> bbs_proof_gen(Ciphersuite suite, const G2Point& public_key,
                               const BbsSignature& signature, ByteView header,
                               ByteView presentation_header, std::span<const Scalar> messages,
                               std::span<const uint64_t> disclosed,
                               const std::optional<Scalar>& blind) {
  return proof_gen(Profile::of(suite), public_key, signature, header, presentation_header, messages,
                   disclosed, blind);
}

// Spends an extra pairing check before proving, so a signature that does not fit the key, header
// and messages comes back as a Verify error instead of a useless proof.
BbsResult<Bytes> bbs_checked_proof_gen(Ciphersuite suite, const G2Point& public_key,
                                       const BbsSignature& signature, ByteView header,
                                       ByteView presentation_header,
                                       std::span<const Scalar> messages,
                                       std::span<const uint64_t> disclosed,
                                       const std::optional<Scalar>& blind) {
  return proof_gen(Profile::of(suite), public_key, signature, header, presentation_header, messages,
                   disclosed, blind, true);
}

BbsResult<bool> bbs_proof_verify(Ciphersuite suite, const G2Point& public_key, ByteView proof,
                                 ByteView header, ByteView presentation_header,
                                 std::span<const IndexedScalar> disclosed, uint64_t total_count) {
  return proof_verify(Profile::of(suite), public_key, proof, header, presentation_header, disclosed,
                      total_count);
}

}  // namespace quorv::bbs_ietf
