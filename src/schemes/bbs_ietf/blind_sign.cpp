/*
 * Lets a holder commit to hidden messages with a proof, lets a signer check that proof and sign
 * over the commitment plus its own messages, and checks the finished signature. Making and
 * checking a commitment share the same bases and challenge hash, so the two sides agree only if
 * they use the same count, nonce and ascending index list. For that reason the index lists are
 * checked and sorted before any group arithmetic. The closing functions read message indexes and
 * texts from JSON members.
 */
#include "schemes/bbs_ietf/blind_sign.hpp"

#include <algorithm>
#include <vector>

#include "crypto/bls12_381/arith.hpp"
#include "schemes/bbs_ietf/core.hpp"
#include "schemes/bbs_ietf/octets.hpp"

namespace quorv::bbs_ietf {

namespace {

// A count of 0 has no highest index, and count - 1 would wrap to 2^64 - 1, so it prints "-1"; a
// count of 5 prints "4".
std::string max_of(uint64_t count) { return count == 0 ? "-1" : std::to_string(count - 1); }

std::string committed_out_of_range(uint64_t index, uint64_t count) {
  return "committed index " + std::to_string(index) + " out of range (max: " + max_of(count) + ")";
}

// The first committed index at or above L, in the given order; then the first repeat.
std::optional<std::string> check_committed(std::span<const uint64_t> indexes, uint64_t count,
                                           std::vector<uint64_t>& sorted) {
  for (uint64_t j : indexes)
    if (j >= count) return committed_out_of_range(j, count);
  // The range check above reads the caller's order, and sorting happens on this copy. Callers go
  // on with the ascending copy, which is filled only when all indexes are in range.
  sorted.assign(indexes.begin(), indexes.end());
  if (auto rep = sort_and_find_repeat(sorted))
    return "committed index " + std::to_string(*rep) + " given more than once";
  return std::nullopt;
}

// 48 octets for the compressed point C plus 32 each for s^ and the challenge make 112. Two
// committed messages give 112 + 64 = 176.
constexpr size_t commitment_length(size_t committed) { return 112 + 32 * committed; }

struct CommitmentParts {
  G1Point c;
  Scalar s_hat;
  std::vector<Scalar> m_hat;
  Scalar challenge;
};

// The caller must have matched the length of `octets` against commitment_length(committed) first:
// the slices below are cut at fixed offsets with no bounds check of their own.
BbsResult<CommitmentParts> decode_commitment(ByteView octets, size_t committed) {
  CommitmentParts out;
  size_t off = 0;
  auto scalar = [&]() {
    auto r = octets_to_scalar(octets.subspan(off, 32));
    off += 32;
    return r;
  };
  out.c = QUORV_TRY(octets_to_point_g1(octets.subspan(0, 48)));
  off = 48;
  // The scalars are read in the order commit() writes them, s^ first, then the responses by
  // ascending index, then the challenge. Each call of the lambda moves the offset on by 32.
  out.s_hat = QUORV_TRY(scalar());
  out.m_hat.resize(committed);
  for (Scalar& m : out.m_hat) m = QUORV_TRY(scalar());
  out.challenge = QUORV_TRY(scalar());
  return out;
}

// c = hash_to_scalar(I2OSP(L, 8) || I2OSP(|J|, 8) || I2OSP(j, 8)... || C || T ||
// I2OSP(len(nonce), 8) || nonce) under dst_prefix || "COMMIT_H2S_".
Scalar commitment_challenge(const Profile& profile, uint64_t count,
                            std::span<const uint64_t> committed, const G1Point& c, const G1Point& t,
                            ByteView nonce) {
  Bytes in;
  // 16 octets for the two counts, 8 per index, 96 for the two points, 8 for the nonce length, then
  // the nonce itself.
  in.reserve(16 + 8 * committed.size() + 96 + 8 + nonce.size());
  auto put = [&in](ByteView b) { in.insert(in.end(), b.begin(), b.end()); };
  put(i2osp8(count));
  put(i2osp8(committed.size()));
  // The order of the indexes changes the hash, so prover and verifier both have to pass them
  // ascending.
  for (uint64_t j : committed) put(i2osp8(j));
  put(point_to_octets_g1(c));
  put(point_to_octets_g1(t));
  put(i2osp8(nonce.size()));
  put(nonce);
  return hash_to_scalar(profile.suite, in, as_bytes(profile.dst("COMMIT_H2S_")));
}

// The bases of a commitment: H_(L+1), then H_(j+1) for j in J ascending.
std::vector<G1Point> commitment_bases(const Generators& gens, uint64_t count,
                                      std::span<const uint64_t> committed) {
  std::vector<G1Point> bases;
  bases.reserve(committed.size() + 1);
  // `h` is 0-based, so H_(L+1) is h[L] and the generators must have been created for L + 1
  // messages. With L = 5 and J = {1, 3} the bases are h[5], h[1], h[3].
  bases.push_back(gens.h[count]);
  for (uint64_t j : committed) bases.push_back(gens.h[j]);
  return bases;
}

bool commitment_holds(const Profile& profile, const CommitmentParts& parts, const Generators& gens,
                      uint64_t count, std::span<const uint64_t> committed, ByteView nonce) {
  // T = H_(L+1)*s^ + sum H_(j+1)*m^_j - C*c, all public.
  std::vector<G1Point> points = commitment_bases(gens, count, committed);
  std::vector<Scalar> scalars{parts.s_hat};
  scalars.insert(scalars.end(), parts.m_hat.begin(), parts.m_hat.end());
  points.push_back(parts.c);
  // Each response is mask + secret * challenge, so the bases weighted by the responses sum to T +
  // C*c. The negated challenge on C cancels the second term and leaves the T the prover hashed.
  scalars.push_back(Scalar() - parts.challenge);
  const G1Point t = G1Point::from(bls::msm_public(points, scalars));
  // A different nonce, count or index set changes the hash input, so a proof moved to another
  // context comes out as false here and not as an error.
  return commitment_challenge(profile, count, committed, parts.c, t, nonce) == parts.challenge;
}

}  // namespace

BbsResult<BbsCommitment> commit(const Profile& profile, std::span<const IndexedScalar> committed,
                                uint64_t total_count, ByteView nonce) {
  std::vector<uint64_t> given;
  given.reserve(committed.size());
  for (const IndexedScalar& m : committed) given.push_back(m.index);
  std::vector<uint64_t> sorted;
  if (auto bad = check_committed(given, total_count, sorted))
    return make_err(BbsIetfError::commit(std::move(*bad)));
  // The blind takes one more message slot, so L itself must stay below the limit. This also keeps
  // total_count + 1 from wrapping.
  if (total_count >= kMaxMessageCount)
    return make_err(BbsIetfError::commit(count_too_large(total_count, kMaxMessageCount - 1)));

  std::vector<IndexedScalar> by_index(committed.begin(), committed.end());
  // Sorted the same way as `sorted`, so that the scalar at k belongs to the base at k + 1.
  std::sort(by_index.begin(), by_index.end(),
            [](const IndexedScalar& x, const IndexedScalar& y) { return x.index < y.index; });
  const Generators gens = create_generators(profile, total_count + 1);
  const std::vector<G1Point> bases = commitment_bases(gens, total_count, sorted);

  // Slot 0 belongs to the blind on H_(L+1), and slots 1 onwards to the committed messages by
  // ascending index. The masks must be fresh for each commitment: one mask used under two
  // challenges gives two linear equations from which its secret can be solved.
  std::vector<Scalar> secrets(bases.size()), masks(bases.size());
  if (!profile.draw_scalars(masks) || !profile.draw_scalar(secrets[0]))
    return make_err(BbsIetfError::commit("system RNG failed"));
  for (size_t k = 0; k < by_index.size(); ++k) secrets[k + 1] = by_index[k].scalar;

  // The commitment and its proof's first message share their bases.
  const auto [c_sum, t_sum] = bls::sum_secret_pair(bases, secrets, masks);
  const G1Point c = G1Point::from(c_sum);
  const G1Point t = G1Point::from(t_sum);
  const Scalar challenge = commitment_challenge(profile, total_count, sorted, c, t, nonce);

  BbsCommitment out;
  out.octets.reserve(commitment_length(sorted.size()));
  auto put = [&out](ByteView b) { out.octets.insert(out.octets.end(), b.begin(), b.end()); };
  put(point_to_octets_g1(c));
  // k = 0 writes s^ and the later rounds write m^_j, the layout decode_commitment() expects. The
  // mask hides the secret inside each response.
  for (size_t k = 0; k < bases.size(); ++k)
    put(scalar_to_octets(masks[k] + secrets[k] * challenge));
  put(scalar_to_octets(challenge));
  out.prover_blind = secrets[0];
  out.committed_indexes = std::move(sorted);
  return out;
}

BbsResult<bool> verify_commitment(const Profile& profile, ByteView commitment,
                                  std::span<const uint64_t> committed_indexes, uint64_t total_count,
                                  ByteView nonce) {
  std::vector<uint64_t> sorted;
  if (auto bad = check_committed(committed_indexes, total_count, sorted))
    return make_err(BbsIetfError::verify(std::move(*bad)));
  if (total_count >= kMaxMessageCount)
    return make_err(BbsIetfError::verify(count_too_large(total_count, kMaxMessageCount - 1)));
  // The length has to be settled before decoding, which slices without checking.
  const size_t want = commitment_length(sorted.size());
  if (commitment.size() != want)
    return make_err(BbsIetfError::deserialization("expected " + std::to_string(want) +
                                                  " bytes for commitment, got " +
                                                  std::to_string(commitment.size())));
  const CommitmentParts parts = QUORV_TRY(decode_commitment(commitment, sorted.size()));
  const Generators gens = create_generators(profile, total_count + 1);
  return commitment_holds(profile, parts, gens, total_count, sorted, nonce);
}

BbsResult<BbsSignature> blind_sign(const Profile& profile, const BlindSignRequest& req) {
  const uint64_t count = req.total_count;
  // Indexes and counts first, so that a bad request costs no hashing; the first bad index
  // in the given order is reported.
  for (const IndexedScalar& m : req.known) {
    if (m.index >= count)
      return make_err(BbsIetfError::sign("known message index " + std::to_string(m.index) +
                                         " out of range (max: " + max_of(count) + ")"));
  }
  for (uint64_t j : req.committed_indexes)
    if (j >= count) return make_err(BbsIetfError::sign(committed_out_of_range(j, count)));
  // With all indexes in range, this sum and the repeat check below together prove that 0 to L - 1
  // are each covered exactly once. For L = 3, known {0, 2} with committed {1} passes; known {0, 2}
  // with committed {2} has the right sum but fails as a repeat.
  if (count != req.known.size() + req.committed_indexes.size())
    return make_err(
        BbsIetfError::sign("message count " + std::to_string(count) + " does not equal " +
                           std::to_string(req.known.size()) + " known plus " +
                           std::to_string(req.committed_indexes.size()) + " committed messages"));
  if (count >= kMaxMessageCount)
    return make_err(BbsIetfError::sign(count_too_large(count, kMaxMessageCount - 1)));
  std::vector<uint64_t> all(req.committed_indexes.begin(), req.committed_indexes.end());
  for (const IndexedScalar& m : req.known) all.push_back(m.index);
  if (auto rep = sort_and_find_repeat(all))
    return make_err(
        BbsIetfError::sign("message index " + std::to_string(*rep) + " given more than once"));
  // `all` mixes known and committed indexes, while the proof needs the committed ones alone,
  // ascending.
  std::vector<uint64_t> committed(req.committed_indexes.begin(), req.committed_indexes.end());
  std::sort(committed.begin(), committed.end());

  const size_t want = commitment_length(committed.size());
  // A request with no committed messages still needs the 112 octets, since C then carries the
  // holder's blind alone.
  if (req.commitment.size() != want)
    return make_err(BbsIetfError::sign("commitment must carry a proof of knowledge: expected " +
                                       std::to_string(want) + " bytes, got " +
                                       std::to_string(req.commitment.size())));
  const CommitmentParts parts = QUORV_TRY(decode_commitment(req.commitment, committed.size()));

  // L + 1 messages: the blind is message L on H_(L+1).
  const Generators gens = create_generators(profile, count + 1);
  // The secret key is first used after this check, so a commitment whose opening the holder has
  // not proved gets no signature.
  if (!commitment_holds(profile, parts, gens, count, committed, req.nonce))
    return make_err(BbsIetfError::sign("commitment proof does not verify"));
  auto pk = point_to_octets_g2(req.public_key);
  // The domain is computed for L + 1 messages because bbs_blind_verify() appends the blind and
  // verifies that many; using L here would make the signature fail there.
  const Scalar domain = calculate_domain(profile, pk, count + 1, gens, req.header);

  std::vector<IndexedScalar> known(req.known.begin(), req.known.end());
  // Ascending order makes the input to e independent of the order in which the caller listed the
  // known messages.
  std::sort(known.begin(), known.end(),
            [](const IndexedScalar& x, const IndexedScalar& y) { return x.index < y.index; });
  // Builds B = base point + Q_1*domain + the known messages on their generators + C + the signer's
  // blind on H_(L+1). The committed messages enter through C alone, so the signer needs no
  // knowledge of them.
  std::vector<G1Point> points{gens.q1};
  std::vector<Scalar> scalars{domain};
  for (const IndexedScalar& m : known) {
    points.push_back(gens.h[m.index]);
    scalars.push_back(m.scalar);
  }
  blst_p1 b = bls::add(bls::msm_public(points, scalars), profile.base_point());
  b = bls::add(b, parts.c);
  // C already holds H_(L+1)*s, so a signer blind b on the same generator turns that part into
  // H_(L+1)*(s + b). The holder therefore has to verify with s + b, not with s. The blind is
  // secret, hence the multiplication apart from the public sum above.
  if (req.signer_blind) b = bls::add(b, bls::mul_secret(gens.h[count], *req.signer_blind));

  // e covers the commitment too: a signer that signs twice over the same known messages
  // never reuses e, which would let the holder combine the two signatures.
  std::vector<Scalar> e_input;
  e_input.reserve(known.size() + 1);
  for (const IndexedScalar& m : known) e_input.push_back(m.scalar);
  if (req.signer_blind) e_input.push_back(*req.signer_blind);
  const Scalar e =
      signature_scalar(profile, req.secret_key, domain, e_input, point_to_octets_g1(parts.c));

  const Scalar sk_e = req.secret_key + e;
  // Zero has no inverse, so this must be ruled out before the division of B by SK + e below.
  if (sk_e.is_zero()) return make_err(BbsIetfError::sign("SK + e is zero, cannot invert"));
  return BbsSignature{G1Point::from(bls::mul_secret(b, sk_e.inverse())), e};
}

BbsResult<BbsCommitment> bbs_commit(Ciphersuite suite, std::span<const IndexedScalar> committed,
                                    uint64_t total_count, ByteView nonce) {
  return commit(Profile::of(suite), committed, total_count, nonce);
}

BbsResult<bool> bbs_verify_commitment(Ciphersuite suite, ByteView commitment,
                                      std::span<const uint64_t> committed_indexes,
                                      uint64_t total_count, ByteView nonce) {
  return verify_commitment(Profile::of(suite), commitment, committed_indexes, total_count, nonce);
}

BbsResult<BbsSignature> bbs_blind_sign(Ciphersuite suite, const BlindSignRequest& request) {
  return blind_sign(Profile::of(suite), request);
}

BbsResult<bool> bbs_blind_verify(Ciphersuite suite, const G2Point& public_key,
                                 const BbsSignature& signature, ByteView header,
                                 std::span<const Scalar> messages, const Scalar& blind) {
  // Leaves room for the blind, which is appended as one more message.
  if (messages.size() >= kMaxMessageCount)
    return make_err(BbsIetfError::verify(count_too_large(messages.size(), kMaxMessageCount - 1)));
  std::vector<Scalar> all(messages.begin(), messages.end());
  // The blind must come last: position L is what pairs it with H_(L+1), where signing placed it.
  all.push_back(blind);
  return verify(Profile::of(suite), public_key, signature, header, all, 1);
}

Result<uint64_t, std::string> parse_index(std::string_view text) {
  if (text.empty()) return make_err(std::string("cannot parse integer from empty string"));
  // Digits are checked before the leading zero, so "0x1" is reported as an invalid digit. A sign
  // or a space fails here too.
  for (char c : text)
    if (c < '0' || c > '9') return make_err(std::string("invalid digit found in string"));
  // One index, one name: "01" would name the message "1" names.
  if (text.size() > 1 && text[0] == '0') return make_err(std::string("leading zero not allowed"));
  uint64_t value = 0;
  for (char c : text) {
    uint64_t d = static_cast<uint64_t>(c - '0');
    // Tests before multiplying, since unsigned arithmetic would wrap silently. For
    // 18446744073709551615 the last step has value 1844674407370955161 and d = 5, which just fits;
    // with d = 6 the bound drops to 1844674407370955160 and the number is refused.
    if (value > (UINT64_MAX - d) / 10)
      return make_err(std::string("number too large to fit in target type"));
    value = value * 10 + d;
  }
  return value;
}

Result<ByteView, std::string> message_octets(const json::Json& value, uint64_t index) {
  if (!value.is_string())
    return make_err("message at index " + std::to_string(index) + " is not a string");
  // The octets are those of the string inside `value`, not a copy, so `value` must outlive the
  // returned view.
  return as_bytes(value.get_ref<const std::string&>());
}

Result<IndexedScalar, std::string> parse_indexed_message(Ciphersuite suite, std::string_view name,
                                                         const json::Json& value) {
  // The name is parsed first because the message error quotes the index; when both are bad, the
  // index is the one reported.
  auto index = parse_index(name);
  if (!index)
    return make_err("invalid index '" + std::string(name) + "': " + std::move(index).error());
  ByteView message = QUORV_TRY(message_octets(value, *index));
  return IndexedScalar{*index, map_message_to_scalar(suite, message)};
}

}  // namespace quorv::bbs_ietf
