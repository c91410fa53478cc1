// Blind issuance: commitments with their proofs, blind signatures as plain signatures over
// one more message, blind proofs, and the forgeries that must fail.
#include "fixture.hpp"

namespace quorv::bbs_ietf {
namespace {

using namespace testing;

class Blind : public ::testing::TestWithParam<Ciphersuite> {
 protected:
  Ciphersuite suite() const { return GetParam(); }
  void SetUp() override {
    keys = *bbs_keygen(suite(), Bytes(32, 0x42), {});
    for (int i = 0; i < 6; ++i) {
      Bytes m(3 + i, static_cast<uint8_t>('k' + i));
      msgs.push_back(map_message_to_scalar(suite(), m));
    }
  }

  // The holder's commitment to the messages at `committed`.
  BbsCommitment commit_to(std::span<const uint64_t> committed, uint64_t total,
                          ByteView commit_nonce) const {
    std::vector<IndexedScalar> pairs;
    for (uint64_t j : committed) pairs.push_back({j, msgs[j]});
    auto c = bbs_commit(suite(), pairs, total, commit_nonce);
    EXPECT_TRUE(c.ok()) << c.error().display();
    return *c;
  }

  std::vector<IndexedScalar> known_except(std::span<const uint64_t> committed,
                                          uint64_t total) const {
    std::vector<IndexedScalar> out;
    for (uint64_t i = 0; i < total; ++i)
      if (std::find(committed.begin(), committed.end(), i) == committed.end())
        out.push_back({i, msgs[i]});
    return out;
  }

  BlindSignRequest request(const BbsCommitment& c, std::span<const IndexedScalar> known,
                           uint64_t total) const {
    BlindSignRequest r;
    r.secret_key = keys.secret_key;
    r.public_key = keys.public_key;
    r.commitment = c.octets;
    r.committed_indexes = c.committed_indexes;
    r.nonce = nonce;
    r.header = header;
    r.known = known;
    r.total_count = total;
    return r;
  }

  bool proof_verifies(const Bytes& proof, std::span<const IndexedScalar> pairs, uint64_t total,
                      const Bytes& hdr) const {
    auto r = bbs_proof_verify(suite(), keys.public_key, proof, hdr, ph, pairs, total);
    return r.ok() && *r;
  }

  KeyPair keys;
  std::vector<Scalar> msgs;
  Bytes header = {0x11, 0x22}, ph = {0x33}, nonce = {0x4e, 0x4f};
};

TEST_P(Blind, RoundTrips) {
  const uint64_t total = msgs.size();
  struct Case {
    std::vector<uint64_t> committed;
    bool signer_blind;
  };
  for (const Case& c : {Case{{}, false}, Case{{}, true}, Case{{3, 1}, false}, Case{{1, 3}, true},
                        Case{{0, 1, 2, 3, 4, 5}, false}, Case{{0, 1, 2, 3, 4, 5}, true}}) {
    SCOPED_TRACE(::testing::PrintToString(c.committed) + (c.signer_blind ? " +signer" : ""));
    BbsCommitment com = commit_to(c.committed, total, nonce);
    EXPECT_EQ(com.octets.size(), 112 + 32 * c.committed.size());
    EXPECT_TRUE(*bbs_verify_commitment(suite(), com.octets, c.committed, total, nonce));
    auto known = known_except(c.committed, total);
    BlindSignRequest req = request(com, known, total);
    if (c.signer_blind) req.signer_blind = Scalar::from_u64(987654321);
    auto sig = bbs_blind_sign(suite(), req);
    ASSERT_TRUE(sig.ok()) << sig.error().display();
    EXPECT_EQ(signature_to_octets(*bbs_blind_sign(suite(), req)), signature_to_octets(*sig));

    const Scalar blind = com.prover_blind + (req.signer_blind ? *req.signer_blind : Scalar());
    EXPECT_TRUE(*bbs_blind_verify(suite(), keys.public_key, *sig, header, msgs, blind));
    EXPECT_FALSE(*bbs_blind_verify(suite(), keys.public_key, *sig, header, msgs,
                                   com.prover_blind + Scalar::from_u64(1)));
    // It is a plain signature over L + 1 messages whose last is the blind.
    std::vector<Scalar> with_blind = msgs;
    with_blind.push_back(blind);
    EXPECT_TRUE(*bbs_verify(suite(), keys.public_key, *sig, header, with_blind));
    EXPECT_FALSE(*bbs_verify(suite(), keys.public_key, *sig, header, msgs));

    for (const std::vector<uint64_t>& disclosed :
         std::vector<std::vector<uint64_t>>{{}, {0}, {5, 2}, {0, 1, 2, 3, 4, 5}}) {
      auto proof =
          bbs_proof_gen(suite(), keys.public_key, *sig, header, ph, msgs, disclosed, blind);
      ASSERT_TRUE(proof.ok());
      EXPECT_EQ(proof->size(), 304 + 32 * (total - disclosed.size()));
      std::vector<IndexedScalar> pairs;
      for (uint64_t i : disclosed) pairs.push_back({i, msgs[i]});
      EXPECT_TRUE(proof_verifies(*proof, pairs, total, header));
      EXPECT_FALSE(proof_verifies(*proof, pairs, total, Bytes{0x11}));
      // Cut to the plain length it reads c from the blind's response.
      Bytes cut(proof->begin(), proof->end() - 32);
      EXPECT_FALSE(proof_verifies(cut, pairs, total, header));
    }
  }
}

TEST_P(Blind, ForgeriesFail) {
  const uint64_t total = msgs.size();
  const auto pk = point_to_octets_g2(keys.public_key);
  const BbsSignature sig = *bbs_sign(suite(), keys.secret_key, keys.public_key, header, msgs);
  const std::vector<uint64_t> disclosed = {0, 2};
  std::vector<IndexedScalar> pairs;
  for (uint64_t i : disclosed) pairs.push_back({i, msgs[i]});

  // A blind-form proof that moves the header: blind = domain(h) - domain(h'), over either
  // count. Q_1 carries only the domain, so no response can absorb the difference.
  const Bytes other_header = {0x11, 0x23};
  for (const Bytes& target : {other_header, Bytes{}, header}) {
    auto domain = [&](const Bytes& h, uint64_t n) {
      return calculate_domain(suite(), pk, n, create_generators(suite(), n), h);
    };
    for (uint64_t n : {total, total + 1}) {
      const Scalar shift = domain(header, total) - domain(target, n);
      auto forged =
          bbs_proof_gen(suite(), keys.public_key, sig, target, ph, msgs, disclosed, shift);
      ASSERT_TRUE(forged.ok());
      for (const Bytes& h : {target, other_header, header, Bytes{0x00}})
        EXPECT_FALSE(proof_verifies(*forged, pairs, total, h)) << hex(h) << " " << n;
    }
  }

  // Commitments: the request is good except for one change, each refused.
  const std::vector<uint64_t> committed = {1, 3};
  const BbsCommitment com = commit_to(committed, total, nonce);
  const auto known = known_except(committed, total);
  ASSERT_TRUE(bbs_blind_sign(suite(), request(com, known, total)).ok());

  // C + delta * H_(j+1) for a known j, with the holder's proof kept.
  const Generators gens = create_generators(suite(), total + 1);
  const G1Point c = *octets_to_point_g1(ByteView(com.octets).subspan(0, 48));
  const G1Point shifted = G1Point::from(bls::add(c.jacobian(), gens.h[2]));
  Bytes shifted_octets = com.octets;
  auto shifted_c = point_to_octets_g1(shifted);
  std::copy(shifted_c.begin(), shifted_c.end(), shifted_octets.begin());
  Bytes flipped = com.octets;
  flipped[60] ^= 0x01;
  const BbsCommitment other_nonce = commit_to(committed, total, Bytes{0x4e});
  const BbsCommitment other_j = commit_to(std::vector<uint64_t>{1, 4}, total, nonce);
  const BbsCommitment other_l = commit_to(committed, total + 1, nonce);
  for (const Bytes* octets : std::initializer_list<const Bytes*>{
           &shifted_octets, &flipped, &other_nonce.octets, &other_j.octets, &other_l.octets}) {
    BbsCommitment bad = com;
    bad.octets = *octets;
    auto r = bbs_blind_sign(suite(), request(bad, known, total));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().display(), "sign error: commitment proof does not verify");
    EXPECT_FALSE(*bbs_verify_commitment(suite(), *octets, committed, total, nonce));
  }
  // Naming the known index as committed as well is refused before any hashing.
  std::vector<uint64_t> overlapping = {1, 2};
  BlindSignRequest overlap = request(com, known, total);
  overlap.committed_indexes = overlapping;
  EXPECT_EQ(bbs_blind_sign(suite(), overlap).error().display(),
            "sign error: message index 2 given more than once");
}

TEST_P(Blind, RequestErrorsInOrder) {
  const uint64_t total = msgs.size();
  const std::vector<uint64_t> committed = {1, 3};
  const BbsCommitment com = commit_to(committed, total, nonce);
  auto known = known_except(committed, total);
  auto sign_error = [&](BlindSignRequest r) {
    auto s = bbs_blind_sign(suite(), r);
    return s.ok() ? std::string("ok") : s.error().display();
  };

  std::vector<IndexedScalar> wide = known;
  wide.push_back({9, msgs[0]});
  EXPECT_EQ(sign_error(request(com, wide, total)),
            "sign error: known message index 9 out of range (max: 5)");
  std::vector<uint64_t> far = {1, 6};
  BlindSignRequest r = request(com, known, total);
  r.committed_indexes = far;
  EXPECT_EQ(sign_error(r), "sign error: committed index 6 out of range (max: 5)");
  // A huge count costs nothing: it must equal the messages given.
  EXPECT_EQ(sign_error(request(com, known, 4294967294)),
            "sign error: message count 4294967294 does not equal 4 known plus 2 committed "
            "messages");
  EXPECT_EQ(sign_error(request(com, {}, 0)),
            "sign error: committed index 1 out of range (max: -1)");
  std::vector<IndexedScalar> many(kMaxMessageCount - 2);
  for (uint64_t i = 0; i < many.size(); ++i) many[i].index = i + 2;
  std::vector<uint64_t> first_two = {0, 1};
  BlindSignRequest big = request(com, many, kMaxMessageCount);
  big.committed_indexes = first_two;
  EXPECT_EQ(sign_error(big), "sign error: message count 65536 exceeds the maximum of 65535");
  std::vector<IndexedScalar> repeated = known;
  repeated[1] = repeated[0];
  EXPECT_EQ(sign_error(request(com, repeated, total)),
            "sign error: message index 0 given more than once");
  BbsCommitment bare = com;
  bare.octets.resize(48);
  EXPECT_EQ(sign_error(request(bare, known, total)),
            "sign error: commitment must carry a proof of knowledge: expected 176 bytes, got 48");
  BbsCommitment not_a_point = com;
  not_a_point.octets[0] = 0;
  EXPECT_EQ(sign_error(request(not_a_point, known, total)),
            "deserialization error: invalid compressed G1 point");

  // The holder's side.
  auto commit_error = [&](std::vector<IndexedScalar> pairs, uint64_t n) {
    auto c = bbs_commit(suite(), pairs, n, nonce);
    return c.ok() ? std::string("ok") : c.error().display();
  };
  EXPECT_EQ(commit_error({{6, msgs[0]}}, 6),
            "commit error: committed index 6 out of range (max: 5)");
  EXPECT_EQ(commit_error({{2, msgs[0]}, {2, msgs[1]}}, 6),
            "commit error: committed index 2 given more than once");
  EXPECT_EQ(commit_error({}, kMaxMessageCount),
            "commit error: message count 65536 exceeds the maximum of 65535");
  EXPECT_EQ(commit_error({}, 0), "ok");
  EXPECT_EQ(bbs_verify_commitment(suite(), bare.octets, committed, total, nonce).error().display(),
            "deserialization error: expected 176 bytes for commitment, got 48");
  // The committed indexes may be named in any order.
  std::vector<uint64_t> reversed = {3, 1};
  EXPECT_TRUE(*bbs_verify_commitment(suite(), com.octets, reversed, total, nonce));
}

INSTANTIATE_TEST_SUITE_P(BothSuites, Blind,
                         ::testing::Values(Ciphersuite::Sha256, Ciphersuite::Shake256),
                         [](const auto& info) {
                           return info.param == Ciphersuite::Sha256 ? "Sha256" : "Shake256";
                         });

}  // namespace
}  // namespace quorv::bbs_ietf
