/*
 * Signs messages of which some are known to the signer and the rest sit inside a commitment, and
 * parses the indexed messages that make up the known part. `blind_sign` builds a point B from the
 * base point, the domain, the known messages, the commitment and an optional blind, derives e, and
 * returns B times 1/(SK + e) together with e. `bbs_blind_sign` runs it with the default profile of
 * a ciphersuite.
 */
#include "bbs_ietf/blind_sign.hpp"

#include <algorithm>
#include <vector>

#include "bbs_ietf/core.hpp"
#include "bbs_ietf/octets.hpp"
#include "crypto/bls12_381/arith.hpp"

namespace quorv::bbs_ietf {

BbsResult<BbsSignature> blind_sign(const Profile& profile, const Scalar& secret_key,
                                   const G2Point& public_key, const G1Point& commitment,
                                   ByteView header, std::span<const IndexedScalar> known,
                                   uint64_t total_count,
                                   const std::optional<Scalar>& signer_blind) {
  // Indexes first, so that a bad one costs no hashing; the first bad one in the given order
  // is reported.
  for (const IndexedScalar& m : known) {
    // With a count of 3, index 3 is refused with "max: 2". A count of 0 is worded as "-1" because
    // 0 - 1 would wrap in unsigned arithmetic.
    if (m.index >= total_count) {
      std::string max = total_count == 0 ? "-1" : std::to_string(total_count - 1);
      return make_err(BbsIetfError::sign("known message index " + std::to_string(m.index) +
                                         " out of range (max: " + max + ")"));
    }
  }
  // Checked before the generators are made, since their memory and hashing grow with the count.
  if (total_count > kMaxMessageCount)
    return make_err(BbsIetfError::sign(count_too_large(total_count)));

  Generators gens = create_generators(profile, total_count);
  auto pk = point_to_octets_g2(public_key);
  Scalar domain = calculate_domain(profile, pk, total_count, gens, header);

  std::vector<G1Point> points{gens.q1};
  std::vector<Scalar> scalars{domain};
  for (const IndexedScalar& m : known) {
    points.push_back(gens.h[m.index]);
    scalars.push_back(m.scalar);
  }
  blst_p1 b = bls::add(bls::msm_public(points, scalars), profile.base_point());
  b = bls::add(b, commitment);
  // Q1 already carries the domain, so its total scalar is domain + blind. The blind is secret and
  // therefore stays out of the variable-time sum above.
  if (signer_blind) b = bls::add(b, bls::mul_secret(gens.q1, *signer_blind));

  std::vector<IndexedScalar> sorted(known.begin(), known.end());
  // Sorting makes e independent of the caller's order: known indexes 4 and 1 enter the hash as
  // message 1, message 4, then the blind if there is one.
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const IndexedScalar& x, const IndexedScalar& y) { return x.index < y.index; });
  std::vector<Scalar> tail;
  tail.reserve(sorted.size() + 1);
  for (const IndexedScalar& m : sorted) tail.push_back(m.scalar);
  if (signer_blind) tail.push_back(*signer_blind);
  Scalar e = signature_scalar(profile, secret_key, domain, tail);

  Scalar sk_e = secret_key + e;
  // The inverse of zero is defined as zero here, so without this check the result would be the
  // identity point instead of an error.
  if (sk_e.is_zero()) return make_err(BbsIetfError::sign("SK + e is zero, cannot invert"));
  return BbsSignature{G1Point::from(bls::mul_secret(b, sk_e.inverse())), e};
}

BbsResult<BbsSignature> bbs_blind_sign(Ciphersuite suite, const Scalar& secret_key,
                                       const G2Point& public_key, const G1Point& commitment,
                                       ByteView header, std::span<const IndexedScalar> known,
                                       uint64_t total_count,
                                       const std::optional<Scalar>& signer_blind) {
  return blind_sign(Profile::of(suite), secret_key, public_key, commitment, header, known,
                    total_count, signer_blind);
}

Result<uint64_t, std::string> parse_index(std::string_view text) {
  if (text.empty()) return make_err(std::string("cannot parse integer from empty string"));
  // At most one sign is dropped: "+7" gives 7, while "+" and "++7" are invalid digits. Leading
  // zeros are accepted, so "007" and "7" name the same index.
  std::string_view digits = text[0] == '+' ? text.substr(1) : text;
  if (digits.empty()) return make_err(std::string("invalid digit found in string"));
  // Digit by digit: the first bad character or the first overflow decides.
  uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return make_err(std::string("invalid digit found in string"));
    uint64_t d = static_cast<uint64_t>(c - '0');
    // Tests for overflow before multiplying. With value 1844674407370955161, a next digit of 5
    // passes and gives 2^64 - 1, while 6 lowers the bound to 1844674407370955160 and is refused.
    if (value > (UINT64_MAX - d) / 10)
      return make_err(std::string("number too large to fit in target type"));
    value = value * 10 + d;
  }
  return value;
}

Result<IndexedScalar, std::string> parse_indexed_message(Ciphersuite suite, std::string_view name,
                                                         const json::Json& value) {
  auto index = parse_index(name);
  if (!index)
    return make_err("invalid index '" + std::string(name) + "': " + std::move(index).error());
  ByteView message;
  if (value.is_string()) message = as_bytes(value.get_ref<const std::string&>());
  return IndexedScalar{*index, map_message_to_scalar(suite, message)};
}

}  // namespace quorv::bbs_ietf
