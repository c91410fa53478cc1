// Round trips and tampering in both suites.
#include <algorithm>
#include <random>

#include "fixture.hpp"
#include "variable_time_scalars.hpp"

namespace quorv::bbs_ietf {
namespace {

using namespace testing;

// v + r in place over 32 big-endian octets at `at`: the same scalar, another encoding
// (v < r, so v + r < 2^256 always fits).
Bytes plus_r(Bytes octets, size_t at) {
  // The octets are the group order r, decoded once on the first call and shared by later ones.
  static const Bytes r = unhex("73eda753299d7d483339d80809a1d80553bda402fffe5bfeffffffff00000001");
  unsigned carry = 0;
  for (int i = 31; i >= 0; --i) {
    // The sum is at most 255 + 255 + 1 = 511, so the carry into the next octet is 0 or 1. For
    // example 0xff + 0x01 stores 0x00 and carries 1.
    unsigned v = octets[at + i] + r[i] + carry;
    octets[at + i] = static_cast<uint8_t>(v);
    carry = v >> 8;
  }
  // A carry out of the top octet would mean the sum had lost 2^256 and was no longer the same
  // scalar modulo r.
  EXPECT_EQ(carry, 0u);
  return octets;
}

// Overwrites the 48 octets at the given offset with the compressed identity: 0xc0, then 47 zeros.
// The caller must pass an offset where a G1 point starts, or neighbouring fields are damaged too.
Bytes with_identity_g1(Bytes octets, size_t at) {
  std::fill_n(octets.begin() + at, 48, 0);
  octets[at] = 0xc0;
  return octets;
}

// Gives each test a fresh key pair, six messages, a header and a signature over them, in both
// suites. SetUp runs before each test, so a test may change these members without affecting
// another; the tests still work on copies, so that the untouched signature stays at hand for
// comparison.
class Scheme : public ::testing::TestWithParam<Ciphersuite> {
 protected:
  Ciphersuite suite() const { return GetParam(); }
  Ciphersuite other() const {
    return suite() == Ciphersuite::Sha256 ? Ciphersuite::Shake256 : Ciphersuite::Sha256;
  }
  void SetUp() override {
    Bytes ikm(32, 0x42);
    // The results are dereferenced without a check, so the inputs here must stay valid: an IKM
    // under 32 octets would leave no key to read.
    keys = *bbs_keygen(suite(), ikm, as_bytes(std::string("key info")));
    other_keys = *bbs_keygen(suite(), Bytes(33, 0x42), {});
    // Message i is i * 7 copies of one letter: lengths 0, 7, 14, 21, 28 and 35, letters a to f.
    // The first message is therefore empty, and no two are equal.
    for (int i = 0; i < 6; ++i) raw.push_back(Bytes(i * 7, static_cast<uint8_t>('a' + i)));
    msgs = messages_to_scalars(suite(), raw);
    header = Bytes{0x11, 0x22, 0x33};
    ph = Bytes{0xbe, 0xd2};
    // Signing comes last because it reads the keys, the header and the mapped messages. ph is not
    // signed; it enters only when a proof is made.
    sig = *bbs_sign(suite(), keys.secret_key, keys.public_key, header, msgs);
  }

  // Folds an error and a false answer into false. Tests that must tell the two apart call
  // bbs_proof_verify directly.
  bool verifies(const Bytes& proof, std::span<const IndexedScalar> pairs, uint64_t total,
                Ciphersuite s, const G2Point& pk, const Bytes& hdr, const Bytes& pres) {
    auto r = bbs_proof_verify(s, pk, proof, hdr, pres, pairs, total);
    // A tampered proof may fail to decode; it must never verify.
    return r.ok() && *r;
  }

  std::vector<IndexedScalar> pairs_of(std::span<const uint64_t> idx,
                                      const std::vector<Scalar>& m) const {
    std::vector<IndexedScalar> out;
    // The pairs keep the order of idx, so {5, 0, 3} gives an unsorted list. Each index must be
    // below m.size(), since the access is unchecked.
    for (uint64_t i : idx) out.push_back({i, m[i]});
    return out;
  }

  KeyPair keys, other_keys;
  std::vector<Bytes> raw;
  std::vector<Scalar> msgs;
  Bytes header, ph;
  BbsSignature sig;
};

TEST_P(Scheme, KeyGeneration) {
  Bytes ikm(32, 7);
  auto a = bbs_keygen(suite(), ikm, {});
  ASSERT_TRUE(a.ok());
  auto b = bbs_keygen(suite(), ikm, {});
  EXPECT_TRUE(a->secret_key == b->secret_key);
  EXPECT_TRUE(a->public_key == b->public_key);
  EXPECT_TRUE(public_key_from_secret(a->secret_key) == a->public_key);
  EXPECT_FALSE(a->public_key.is_identity());
  // Being on the curve is not enough for a public key; this asks blst whether the point lies in
  // the prime-order subgroup.
  EXPECT_TRUE(blst_p2_affine_in_g2(&a->public_key.p));
  Bytes longer(33, 7);
  Bytes info = {1};
  // Each variant changes one input against key a: the suite, the info, the IKM length, or no IKM
  // at all.
  for (auto other_key : {bbs_keygen(other(), ikm, {}), bbs_keygen(suite(), ikm, info),
                         bbs_keygen(suite(), longer, {}), bbs_keygen(suite(), std::nullopt, {})})
    EXPECT_FALSE(other_key->secret_key == a->secret_key);
  // Without an IKM each call must draw fresh randomness, so two calls with equal arguments give
  // different keys.
  EXPECT_FALSE(bbs_keygen(suite(), std::nullopt, {})->secret_key ==
               bbs_keygen(suite(), std::nullopt, {})->secret_key);
  // An IKM that is given but empty is an error, unlike std::nullopt, which asks for a random one.
  // 31 is the longest length still refused.
  for (size_t n : {0, 31}) {
    auto r = bbs_keygen(suite(), Bytes(n, 7), {});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().display(), "keygen error: IKM must be at least 32 bytes");
  }
  // The length octets keep only 16 bits: 65,536 octets write 0x00 0x00, yet differ from empty.
  auto big = bbs_keygen(suite(), ikm, Bytes(65536, 0));
  ASSERT_TRUE(big.ok());
  // The info octets themselves are hashed ahead of their length, which is why the two inputs still
  // differ.
  EXPECT_FALSE(big->secret_key == a->secret_key);
}

TEST_P(Scheme, SignVerifyAndTampering) {
  auto again = bbs_sign(suite(), keys.secret_key, keys.public_key, header, msgs);
  ASSERT_TRUE(again.ok());
  // Signing draws no randomness: e is hashed from the secret key, the domain and the messages, so
  // equal inputs give equal octets.
  EXPECT_EQ(signature_to_octets(*again), signature_to_octets(sig));
  EXPECT_TRUE(*bbs_verify(suite(), keys.public_key, sig, header, msgs));

  const std::vector<uint64_t> first = {0};
  std::vector<Scalar> changed = msgs;
  changed[2] = map_message_to_scalar(suite(), as_bytes(std::string("other")));
  std::vector<Scalar> swapped = msgs;
  // The same six scalars in another order: each message is tied to its position, so the set alone
  // must not verify.
  std::swap(swapped[0], swapped[1]);
  std::vector<Scalar> shorter(msgs.begin(), msgs.end() - 1);
  // The suite case maps the raw messages again under the other suite, as a verifier running that
  // suite would, instead of passing it scalars from this one.
  std::vector<Scalar> other_map = messages_to_scalars(other(), raw);
  Bytes other_header = {0x11, 0x22, 0x34};
  struct Case {
    const char* what;
    Ciphersuite s;
    G2Point pk;
    Bytes hdr;
    std::vector<Scalar> m;
  };
  for (const Case& c : {Case{"message", suite(), keys.public_key, header, changed},
                        Case{"order", suite(), keys.public_key, header, swapped},
                        Case{"count", suite(), keys.public_key, header, shorter},
                        Case{"header", suite(), keys.public_key, other_header, msgs},
                        Case{"empty header", suite(), keys.public_key, {}, msgs},
                        Case{"suite", other(), keys.public_key, header, other_map},
                        Case{"key", suite(), other_keys.public_key, header, msgs},
                        Case{"identity key", suite(), G2Point::identity(), header, msgs}}) {
    auto r = bbs_verify(c.s, c.pk, sig, c.hdr, c.m);
    // A signature that does not hold is a successful call with the answer false. Even the identity
    // key gets that answer and not an error.
    ASSERT_TRUE(r.ok()) << c.what;
    EXPECT_FALSE(*r) << c.what;
  }
  BbsSignature weak = sig;
  // Set directly in the struct, the identity bypasses octets_to_signature, which would refuse it,
  // so the verifier itself has to answer false.
  weak.a = G1Point::identity();
  EXPECT_FALSE(*bbs_verify(suite(), keys.public_key, weak, header, msgs));
  // Each bit of the 80 octets.
  auto octets = signature_to_octets(sig);
  // Steps of 7 flip 92 of the 640 bits, one at a time. As 7 and 8 share no factor, the flips pass
  // through all eight bit positions within an octet.
  for (size_t bit = 0; bit < 640; bit += 7) {
    auto t = octets;
    t[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    auto decoded = octets_to_signature(t);
    // A flip that makes A or e undecodable has already been refused, so there is nothing left to
    // verify.
    if (!decoded.ok()) continue;
    EXPECT_FALSE(*bbs_verify(suite(), keys.public_key, *decoded, header, msgs)) << bit;
  }
}

// One encoding per signature: every other form of the 80 octets is refused when read.
TEST_P(Scheme, SignatureEncodings) {
  auto canonical = signature_to_octets(sig);
  const Bytes octets(canonical.begin(), canonical.end());
  Bytes trailing = octets;
  trailing.insert(trailing.end(), {0, 0, 0});
  Bytes no_flag = octets;
  // Clearing the top bit removes the compression flag and leaves the other 639 bits as they were.
  no_flag[0] &= 0x7f;
  struct Case {
    const char* what;
    Bytes octets;
    const char* error;
  };
  for (const Case& c :
       {Case{"e + r", plus_r(octets, 48), "invalid scalar bytes"},
        Case{"identity A", with_identity_g1(octets, 0), "identity point for A"},
        Case{"3 trailing bytes", trailing, "expected 80 bytes for signature, got 83"},
        Case{"last byte cut", Bytes(octets.begin(), octets.end() - 1),
             "expected 80 bytes for signature, got 79"},
        Case{"A without its compression flag", no_flag, "invalid compressed G1 point"}}) {
    auto r = octets_to_signature(c.octets);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error().display(), std::string("deserialization error: ") + c.error) << c.what;
  }
  // -A (the sign flag) is a valid point and another signature: it decodes and is false.
  Bytes negated = octets;
  // The same x with the flag 0x20 turned over selects the other square root for y, which is the
  // negated point.
  negated[0] ^= 0x20;
  auto minus_a = octets_to_signature(negated);
  ASSERT_TRUE(minus_a.ok());
  EXPECT_FALSE(*bbs_verify(suite(), keys.public_key, *minus_a, header, msgs));
  // A proof needs a signature: an identity A is refused before anything is drawn.
  BbsSignature weak = sig;
  weak.a = G1Point::identity();
  EXPECT_EQ(bbs_proof_gen(suite(), keys.public_key, weak, header, ph, msgs, {}).error().display(),
            "proof error: signature A is the identity point");
}

TEST_P(Scheme, SignEdgeCases) {
  // No messages.
  auto empty = bbs_sign(suite(), keys.secret_key, keys.public_key, {}, {});
  ASSERT_TRUE(empty.ok());
  // With no messages and no header the signature still covers the public key and the message
  // count, through the domain.
  EXPECT_TRUE(*bbs_verify(suite(), keys.public_key, *empty, {}, {}));
  // A public key that is not SK's: verifies under neither key.
  auto wrong = bbs_sign(suite(), keys.secret_key, other_keys.public_key, header, msgs);
  ASSERT_TRUE(wrong.ok());
  // Under the signer's own key the domain is recomputed from another public key than the one
  // signed, so it differs. Under the other key the domain matches, but A was made with a secret
  // that does not belong to that key.
  EXPECT_FALSE(*bbs_verify(suite(), keys.public_key, *wrong, header, msgs));
  EXPECT_FALSE(*bbs_verify(suite(), other_keys.public_key, *wrong, header, msgs));
  // A zero secret key signs (e alone is inverted).
  EXPECT_TRUE(bbs_sign(suite(), Scalar(), keys.public_key, header, msgs).ok());
}

TEST_P(Scheme, ProofsWithAnyDisclosure) {
  const uint64_t total = msgs.size();
  // The subsets cover nothing, one message, two, an unsorted choice and everything. Proof
  // generation must accept indexes in any order.
  std::vector<std::vector<uint64_t>> subsets = {{}, {0}, {2, 4}, {5, 0, 3}, {0, 1, 2, 3, 4, 5}};
  for (const auto& disclosed : subsets) {
    auto proof = bbs_proof_gen(suite(), keys.public_key, sig, header, ph, msgs, disclosed);
    ASSERT_TRUE(proof.ok());
    // Three points and four scalars take 3 * 48 + 4 * 32 = 272 octets, and each hidden message
    // adds one scalar. Disclosing {2, 4} hides four, giving 400; disclosing all six leaves 272.
    EXPECT_EQ(proof->size(), 272 + 32 * (total - disclosed.size()));
    auto pairs = pairs_of(disclosed, msgs);
    EXPECT_TRUE(verifies(*proof, pairs, total, suite(), keys.public_key, header, ph))
        << disclosed.size();
    // Two proofs of the same input differ.
    auto second = bbs_proof_gen(suite(), keys.public_key, sig, header, ph, msgs, disclosed);
    // Each proof is blinded with fresh random scalars. Equal proofs would mean that the randomness
    // was repeated.
    EXPECT_NE(*second, *proof);
  }
  // No messages at all.
  auto none = bbs_sign(suite(), keys.secret_key, keys.public_key, header, {});
  auto p0 = bbs_proof_gen(suite(), keys.public_key, *none, header, ph, {}, {});
  ASSERT_TRUE(p0.ok());
  EXPECT_EQ(p0->size(), 272u);
  EXPECT_TRUE(verifies(*p0, {}, 0, suite(), keys.public_key, header, ph));
}

// A proof's hidden messages never steer variable-time code, whether the signature
// is checked first or not; the checked form refuses a signature that does not hold.
TEST_P(Scheme, HiddenMessagesNeverReachVariableTimeMultiplication) {
  const std::vector<std::vector<uint64_t>> subsets = {{}, {2, 4}, {5, 0, 3}};
  for (const auto& disclosed : subsets) {
    // Collects the messages left out of the disclosed set: for {2, 4} those at 0, 1, 3 and 5. Only
    // these must stay away from variable-time code; the disclosed ones are public anyway.
    std::vector<Scalar> hidden;
    for (uint64_t i = 0; i < msgs.size(); ++i)
      if (std::find(disclosed.begin(), disclosed.end(), i) == disclosed.end())
        hidden.push_back(msgs[i]);
    for (bool checked : {false, true}) {
      // The watch must exist before the proof is generated, and a new one is made for each pass so
      // that counts do not add up across calls.
      test::VariableTimeScalars watch;
      auto proof =
          checked
              ? bbs_checked_proof_gen(suite(), keys.public_key, sig, header, ph, msgs, disclosed)
              : bbs_proof_gen(suite(), keys.public_key, sig, header, ph, msgs, disclosed);
      ASSERT_TRUE(proof.ok());
      // Read before the verifier runs, so the count covers proof generation alone.
      EXPECT_EQ(watch.count_of(hidden), 0u) << disclosed.size() << " disclosed";
      EXPECT_TRUE(verifies(*proof, pairs_of(disclosed, msgs), msgs.size(), suite(), keys.public_key,
                           header, ph));
    }
  }
  const std::vector<uint64_t> first = {0};
  std::vector<Scalar> changed = msgs;
  // Message 3 becomes a copy of message 2. It stays hidden, since only index 0 is disclosed, so
  // the refusal has to come from checking the signature over all messages.
  changed[3] = changed[2];
  const std::string refused = "verify error: signature does not hold for the messages";
  EXPECT_EQ(bbs_checked_proof_gen(suite(), keys.public_key, sig, header, ph, changed, first)
                .error()
                .display(),
            refused);
  // ph stands in for the header here, so the signature is checked against a header it was not made
  // for.
  EXPECT_EQ(
      bbs_checked_proof_gen(suite(), keys.public_key, sig, ph, ph, msgs, first).error().display(),
      refused);
  EXPECT_EQ(bbs_checked_proof_gen(suite(), other_keys.public_key, sig, header, ph, msgs, first)
                .error()
                .display(),
            refused);
  // The identity key gets the same wording as an ordinary mismatch, so the error does not tell the
  // causes apart.
  EXPECT_EQ(bbs_checked_proof_gen(suite(), G2Point::identity(), sig, header, ph, msgs, first)
                .error()
                .display(),
            refused);
}

TEST_P(Scheme, ProofTampering) {
  const uint64_t total = msgs.size();
  // The indexes are deliberately out of order: pairs[0] is message 4 and pairs[1] is message 1,
  // which the altered copies below rely on.
  const std::vector<uint64_t> disclosed = {4, 1};
  Bytes proof = *bbs_proof_gen(suite(), keys.public_key, sig, header, ph, msgs, disclosed);
  auto pairs = pairs_of(disclosed, msgs);
  ASSERT_TRUE(verifies(proof, pairs, total, suite(), keys.public_key, header, ph));

  auto changed = pairs;
  // The value of message 0 is now claimed for index 4.
  changed[0].scalar = msgs[0];
  auto reordered = std::vector<IndexedScalar>{pairs[1], pairs[0]};
  auto moved = pairs;
  // Message 1 is now claimed at index 2. That index is in range and not yet taken, so the index
  // checks pass and the proof itself must fail.
  moved[1].index = 2;
  std::vector<Scalar> other_map = messages_to_scalars(other(), raw);
  auto other_pairs = pairs_of(disclosed, other_map);
  struct Case {
    const char* what;
    Ciphersuite s;
    G2Point pk;
    Bytes hdr, pres;
    std::vector<IndexedScalar> p;
  };
  for (const Case& c : {Case{"message", suite(), keys.public_key, header, ph, changed},
                        Case{"index", suite(), keys.public_key, header, ph, moved},
                        Case{"header", suite(), keys.public_key, Bytes{1}, ph, pairs},
                        Case{"presentation header", suite(), keys.public_key, header, {}, pairs},
                        Case{"suite", other(), keys.public_key, header, ph, other_pairs},
                        Case{"key", suite(), other_keys.public_key, header, ph, pairs},
                        Case{"identity key", suite(), G2Point::identity(), header, ph, pairs}}) {
    auto r = bbs_proof_verify(c.s, c.pk, proof, c.hdr, c.pres, c.p, total);
    // Each case keeps two pairs and a total of 6, so the 400-octet length still fits and the wrong
    // input must surface as false, not as an error.
    ASSERT_TRUE(r.ok()) << c.what << ": " << r.error().display();
    EXPECT_FALSE(*r) << c.what;
  }
  // One bit in every 32-bit stretch of the proof: false or a decoding error, never true.
  for (size_t bit = 0; bit < proof.size() * 8; bit += 37) {
    Bytes t = proof;
    // Steps of 37 over 3200 bits give 87 flips, and since 37 is odd they reach every bit position
    // within an octet.
    t[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    auto r = bbs_proof_verify(suite(), keys.public_key, t, header, ph, pairs, total);
    if (!r.ok()) {
      // The length, the count and the indexes are untouched, so decoding is the only stage allowed
      // to report an error here.
      EXPECT_EQ(r.error().kind, BbsIetfError::Kind::Deserialization) << bit;
      continue;
    }
    EXPECT_FALSE(*r) << bit;
  }
  // The disclosed pairs are sorted before the challenge: any order of the same pairs verifies.
  EXPECT_TRUE(verifies(proof, reordered, total, suite(), keys.public_key, header, ph));
}

// One encoding per proof: each scalar field plus r and each point as the identity are
// refused with their decoding error; any other length is refused or read as the blind form.
TEST_P(Scheme, ProofEncodings) {
  const uint64_t total = msgs.size();
  const std::vector<uint64_t> disclosed = {4, 1};
  const Bytes proof = *bbs_proof_gen(suite(), keys.public_key, sig, header, ph, msgs, disclosed);
  const auto pairs = pairs_of(disclosed, msgs);
  ASSERT_TRUE(verifies(proof, pairs, total, suite(), keys.public_key, header, ph));
  // Four messages are hidden. After three points come e^ at 144, r1^ at 176 and r3^ at 208; the m^
  // scalars follow at 240, 272, 304 and 336, and c takes the last 32 octets, at 368.
  const size_t u = total - disclosed.size();
  struct Case {
    std::string what;
    Bytes octets;
    std::string error;
  };
  std::vector<Case> cases = {
      {"identity Abar", with_identity_g1(proof, 0), "identity point for Abar"},
      {"identity Bbar", with_identity_g1(proof, 48), "identity point for Bbar"},
      {"identity D", with_identity_g1(proof, 96), "identity point for D"},
      {"e^ + r", plus_r(proof, 144), "invalid scalar bytes"},
      {"r1^ + r", plus_r(proof, 176), "invalid scalar bytes"},
      {"r3^ + r", plus_r(proof, 208), "invalid scalar bytes"},
      {"c + r", plus_r(proof, proof.size() - 32), "invalid scalar bytes"}};
  for (size_t k = 0; k < u; ++k)
    cases.push_back(
        {"m^" + std::to_string(k) + " + r", plus_r(proof, 240 + 32 * k), "invalid scalar bytes"});
  for (const Case& c : cases) {
    // Just one field is damaged per case, so the error must name that field's fault; a plain false
    // would mean that the second encoding had been read.
    auto r = bbs_proof_verify(suite(), keys.public_key, c.octets, header, ph, pairs, total);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error().display(), "deserialization error: " + c.error) << c.what;
  }
  Bytes trailing = proof;
  // 403 octets match neither the plain length of 400 nor the blind length of 432.
  trailing.insert(trailing.end(), {1, 2, 3});
  EXPECT_EQ(bbs_proof_verify(suite(), keys.public_key, trailing, header, ph, pairs, total)
                .error()
                .display(),
            "proof error: proof length mismatch: expected " + std::to_string(proof.size()) +
                " or " + std::to_string(proof.size() + 32) + " (blind), got " +
                std::to_string(proof.size() + 3));
  // 32 bytes more is the blind form's length: read so, it is another proof and fails.
  Bytes longer = proof;
  longer.insert(longer.end(), 32, 0);
  EXPECT_FALSE(verifies(longer, pairs, total, suite(), keys.public_key, header, ph));
}

TEST_P(Scheme, ProofCountsAndLengths) {
  const uint64_t total = msgs.size();
  const std::vector<uint64_t> disclosed = {0, 2};
  Bytes proof = *bbs_proof_gen(suite(), keys.public_key, sig, header, ph, msgs, disclosed);
  auto pairs = pairs_of(disclosed, msgs);
  // With L - 1 the length is the blind form's, read over L messages whose last is hidden:
  // a blind proof is a plain proof with message L hidden, so this is the same proof.
  auto fewer = bbs_proof_verify(suite(), keys.public_key, proof, header, ph, pairs, total - 1);
  // With a count of 5 and two disclosed, the plain length is 272 + 32 * 3 = 368 and the blind one
  // 304 + 32 * 3 = 400, which is what this proof has.
  ASSERT_TRUE(fewer.ok());
  EXPECT_TRUE(*fewer);
  // ...but only while index L - 1 is hidden: disclosing it makes the count the only reading.
  std::vector<uint64_t> last = {0, total - 1};
  // Index 5 is valid for six messages but not for five, so the index check stops the call before
  // the length could be taken for the blind form.
  Bytes with_last = *bbs_proof_gen(suite(), keys.public_key, sig, header, ph, msgs, last);
  auto last_pairs = pairs_of(last, msgs);
  EXPECT_EQ(bbs_proof_verify(suite(), keys.public_key, with_last, header, ph, last_pairs, total - 1)
                .error()
                .display(),
            "proof error: disclosed index 5 out of range (message count: 5)");
  // Seven messages with two disclosed leave five hidden, so 432 or 464 octets are expected while
  // the proof still has 400.
  auto more = bbs_proof_verify(suite(), keys.public_key, proof, header, ph, pairs, total + 1);
  ASSERT_FALSE(more.ok());
  EXPECT_EQ(more.error().display(), "proof error: proof length mismatch: expected " +
                                        std::to_string(272 + 32 * 5) + " or " +
                                        std::to_string(304 + 32 * 5) + " (blind), got " +
                                        std::to_string(proof.size()));
  // L = 3, one disclosed: 336 or 368.
  std::vector<IndexedScalar> one = {{0, msgs[0]}};
  auto short_proof = bbs_proof_verify(suite(), keys.public_key, Bytes(100, 0), header, ph, one, 3);
  EXPECT_EQ(short_proof.error().display(),
            "proof error: proof length mismatch: expected 336 or 368 (blind), got 100");
  // A huge count costs nothing: the length is checked first, exactly.
  auto huge = bbs_proof_verify(suite(), keys.public_key, proof, header, ph, {}, UINT64_MAX);
  // 272 + 32 * (2^64 - 1) is 2^69 + 240, more than 64 bits can hold, and the message must show it
  // without wrapping. The count is also far above the maximum, yet the length is what gets
  // reported.
  EXPECT_EQ(huge.error().message,
            "proof length mismatch: expected 590295810358705651952 or 590295810358705651984 "
            "(blind), got " +
                std::to_string(proof.size()));
  // Index checks come first, with L in the message.
  std::vector<IndexedScalar> out_of_range = {{total, msgs[0]}};
  // Indexes start at 0, so an index equal to the total is the first one out of range.
  EXPECT_EQ(bbs_proof_verify(suite(), keys.public_key, proof, header, ph, out_of_range, total)
                .error()
                .display(),
            "proof error: disclosed index 6 out of range (message count: 6)");
  std::vector<uint64_t> bad = {1, total};
  EXPECT_EQ(bbs_proof_gen(suite(), keys.public_key, sig, header, ph, msgs, bad).error().display(),
            "proof error: disclosed index 6 out of range (message count: 6)");
  // Repeated indexes are refused on both sides, and the count bound holds before hashing.
  std::vector<uint64_t> twice = {2, 0, 2};
  // The two 2s are not neighbours, so the repeat has to be found across the whole list and not
  // just between adjacent entries.
  EXPECT_EQ(bbs_proof_gen(suite(), keys.public_key, sig, header, ph, msgs, twice).error().display(),
            "proof error: disclosed index 2 given more than once");
  EXPECT_EQ(
      bbs_proof_verify(suite(), keys.public_key, proof, header, ph, pairs_of(twice, msgs), total)
          .error()
          .display(),
      "proof error: disclosed index 2 given more than once");
  // One message over the limit. Signing, verifying and proof generation must each refuse it under
  // their own error kind.
  std::vector<Scalar> too_many(kMaxMessageCount + 1);
  EXPECT_EQ(bbs_sign(suite(), keys.secret_key, keys.public_key, header, too_many).error().display(),
            "sign error: message count 65537 exceeds the maximum of 65536");
  EXPECT_EQ(bbs_verify(suite(), keys.public_key, sig, header, too_many).error().display(),
            "verify error: message count 65537 exceeds the maximum of 65536");
  EXPECT_EQ(
      bbs_proof_gen(suite(), keys.public_key, sig, header, ph, too_many, {}).error().display(),
      "proof error: message count 65537 exceeds the maximum of 65536");
  // 272 + 32 * 65537 = 2097456 octets is exactly the right length for this count with nothing
  // disclosed, so the length check passes and the limit itself must refuse.
  Bytes long_proof(272 + 32 * (kMaxMessageCount + 1));
  EXPECT_EQ(
      bbs_proof_verify(suite(), keys.public_key, long_proof, header, ph, {}, kMaxMessageCount + 1)
          .error()
          .display(),
      "proof error: message count 65537 exceeds the maximum of 65536");
}

// Random damage to a valid proof and its inputs: a result or an error, never true, never a crash.
TEST_P(Scheme, RandomisedProofDamage) {
  const uint64_t total = msgs.size();
  const std::vector<uint64_t> disclosed = {3, 0};
  const Bytes proof = *bbs_proof_gen(suite(), keys.public_key, sig, header, ph, msgs, disclosed);
  const auto pairs = pairs_of(disclosed, msgs);
  // The fixed seed makes the engine's sequence the same on each run, so a failing round number can
  // be reproduced. Adding or removing a draw shifts the damage in all later rounds.
  std::mt19937_64 rng(20261216);
  for (int round = 0; round < 60; ++round) {
    Bytes t = proof;
    switch (rng() % 4) {
      case 0:  // a few octets overwritten
        // The bound is drawn again at each test of the loop. It lies between 1 and 4, so at least
        // one octet and at most four are written.
        for (int k = 0; k < 1 + int(rng() % 4); ++k) t[rng() % t.size()] = uint8_t(rng());
        break;
      case 1:  // cut or extended
        // The new length runs from 0 to 479, so it can also land on 432, the blind form's length,
        // or on 400, which leaves the proof unchanged.
        t.resize(rng() % (proof.size() + 80), uint8_t(rng()));
        break;
      case 2:  // a point replaced by the identity or a valid other point
        // The octets live in a temporary that lasts until the end of this statement, so producing
        // and copying them must stay in one expression. The target is Abar, Bbar or D, at 0, 48 or
        // 96.
        std::copy_n(
            point_to_octets_g1(rng() % 2 ? G1Point::identity() : G1Point::generator()).begin(), 48,
            t.begin() + 48 * (rng() % 3));
        break;
      default:  // a field swapped with another of the same kind
        // e^ at 144 trades places with a scalar between 176 and 336: r1^, r3^ or one of the four
        // m^. The challenge at 368 is out of reach.
        std::swap_ranges(t.begin() + 144, t.begin() + 176, t.begin() + 176 + 32 * (rng() % 6));
    }
    std::vector<IndexedScalar> p = pairs;
    // About one round in three claims an extra disclosed message at an index from 0 to 7. It may
    // repeat a disclosed index, go past the end, or name a hidden message, which also changes the
    // expected length.
    if (rng() % 3 == 0) p.push_back({rng() % (total + 2), msgs[rng() % total]});
    auto r = bbs_proof_verify(suite(), keys.public_key, t, header, ph, p, total);
    if (r.ok()) {
      // Damage can happen to leave the octets as they were, for instance when an octet is
      // overwritten with its own value; a true answer is acceptable for such a round only.
      EXPECT_FALSE(*r && t != proof) << round;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothSuites, Scheme,
                         ::testing::Values(Ciphersuite::Sha256, Ciphersuite::Shake256),
                         [](const auto& info) {
                           return info.param == Ciphersuite::Sha256 ? "Sha256" : "Shake256";
                         });

TEST(IndexedMessages, ParseIndex) {
  struct Case {
    const char* name;
    const char* want;  // value, or the error
  };
  // The largest accepted value is 2^64 - 1, and one more no longer fits. The leading zero is
  // reported ahead of the overflow: 018446744073709551616 is too large as well, but the zero is
  // what the error names.
  for (Case c :
       {Case{"7", "7"}, Case{"0", "0"}, Case{"10", "10"},
        Case{"18446744073709551615", "18446744073709551615"},
        Case{"", "cannot parse integer from empty string"},
        // One name per index: no sign, no padding, no other digits.
        Case{"007", "leading zero not allowed"}, Case{"00", "leading zero not allowed"},
        Case{"01", "leading zero not allowed"},
        Case{"018446744073709551616", "leading zero not allowed"},
        Case{"+7", "invalid digit found in string"}, Case{"+0", "invalid digit found in string"},
        Case{"-0", "invalid digit found in string"}, Case{"+", "invalid digit found in string"},
        Case{"-", "invalid digit found in string"}, Case{"-7", "invalid digit found in string"},
        Case{"7a", "invalid digit found in string"}, Case{"0x1", "invalid digit found in string"},
        Case{"++7", "invalid digit found in string"}, Case{" 7", "invalid digit found in string"},
        Case{"7 ", "invalid digit found in string"}, Case{"1.0", "invalid digit found in string"},
        Case{"1e0", "invalid digit found in string"},
        Case{"\xd9\xa3", "invalid digit found in string"},  // a digit of another script
        Case{"18446744073709551616", "number too large to fit in target type"}}) {
    // The error here is a plain string, not a BbsIetfError, so it carries no kind prefix.
    auto r = parse_index(c.name);
    EXPECT_EQ(r.ok() ? std::to_string(*r) : r.error(), c.want) << c.name;
  }
  // The value 5 is not a string either, so this message also shows that the index is judged first.
  auto bad = parse_indexed_message(Ciphersuite::Sha256, "-1", json::Json(5));
  EXPECT_EQ(bad.error(), "invalid index '-1': invalid digit found in string");
  // Refused before the value is read: "01" is no second name of message 1.
  EXPECT_EQ(parse_indexed_message(Ciphersuite::Sha256, "01", json::Json("m")).error(),
            "invalid index '01': leading zero not allowed");
  // Only a string is a message: no other value stands for the empty one.
  for (const char* other : {"5", "1.5", "null", "false", "{}", "[]", "[\"x\"]"}) {
    // The index 2 is valid in each round, which leaves the type of the value as the only ground
    // for refusal.
    auto refused = parse_indexed_message(Ciphersuite::Shake256, "2", json::Json::parse(other));
    ASSERT_FALSE(refused.ok()) << other;
    EXPECT_EQ(refused.error(), "message at index 2 is not a string") << other;
  }
  auto empty = parse_indexed_message(Ciphersuite::Shake256, "2", json::Json(""));
  // The empty string is a real message and maps to the scalar of zero octets, the same as the
  // fixture's first message.
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty->index, 2u);
  EXPECT_TRUE(empty->scalar == map_message_to_scalar(Ciphersuite::Shake256, {}));
  // The accented letter is two octets in UTF-8, c3 a9, and the three octets of the text are hashed
  // as they stand.
  auto text = parse_indexed_message(Ciphersuite::Sha256, "0", json::Json("h\xc3\xa9"));
  EXPECT_TRUE(text->scalar ==
              map_message_to_scalar(Ciphersuite::Sha256, as_bytes(std::string("h\xc3\xa9"))));
}

}  // namespace
}  // namespace quorv::bbs_ietf
