// Byte-level BBS+: the Parts' texts and sizes, round trips and tampering.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "schemes/bbs_plus/blind.hpp"
#include "schemes/bbs_plus/generators.hpp"
#include "schemes/bbs_plus/keys.hpp"
#include "schemes/bbs_plus/library_error.hpp"
#include "schemes/bbs_plus/proof.hpp"
#include "variable_time_scalars.hpp"

using namespace quorv;
using namespace quorv::bbs_signatures;

namespace {

// Key pair, four messages and signature shared by the tests. The key comes from a fixed seed, but
// the signature differs from run to run, since signing draws fresh e and s, so no test may compare
// its bytes with a constant. The empty third text keeps zero-length messages covered.
struct Fixture {
  BlsKeyPair keys;
  std::vector<std::string> texts{"first", "second", "", "fourth"};
  std::vector<ByteView> views() const { return message_views(texts); }
  Bytes signature;
  Fixture() {
    Bytes seed(32, 7);
    keys = generate_bls12381_g2_key_pair(ByteView(seed)).value();
    signature = bls_sign(keys, views()).value();
  }
};

// Built at the first call and shared as const; tests that alter key or signature bytes work on
// copies.
const Fixture& fx() {
  static const Fixture f;
  return f;
}

Bytes grow(Bytes b, size_t extra) {
  b.resize(b.size() + extra, 0xAB);
  return b;
}

}  // namespace

TEST(BbsKeys, SeedsAreDeterministicAndShortSeedsRefused) {
  Bytes seed(32, 1);
  auto a = generate_bls12381_g2_key_pair(ByteView(seed)).value();
  auto b = generate_bls12381_g2_key_pair(ByteView(seed)).value();
  EXPECT_EQ(a.public_key, b.public_key);
  EXPECT_EQ(a.secret_key->size(), 32u);
  // In a compressed point the top bit of the first byte is the compression flag and the next one
  // marks the identity, so 0x80 after the mask means a compressed point other than the identity.
  EXPECT_EQ((*a.public_key)[0] & 0xC0, 0x80);
  auto random = generate_bls12381_g2_key_pair(std::nullopt).value();
  EXPECT_NE(random.public_key, a.public_key);
  Bytes short_seed(31, 1);
  auto refused = generate_bls12381_g2_key_pair(ByteView(short_seed));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().display(), "error: IKM must be at least 32 bytes");
}

TEST(BbsSign, VerifiesOnlyTheSignedListInItsOrder) {
  const auto& f = fx();
  EXPECT_TRUE(bls_verify(*f.keys.public_key, f.views(), f.signature).value());
  EXPECT_NE(bls_sign(f.keys, f.views()).value(), f.signature);  // fresh e and s
  // Swapped, altered, shortened and lengthened lists. Each has to give false as a value: calling
  // value() means that a wrong number of messages is not an error here.
  std::vector<std::vector<std::string>> others = {
      {"second", "first", "", "fourth"},
      {"first", "second", "", "fourth!"},
      {"first", "second", ""},
      {"first", "second", "", "fourth", "fifth"},
  };
  for (const auto& o : others)
    EXPECT_FALSE(bls_verify(*f.keys.public_key, message_views(o), f.signature).value());
  Bytes other_seed(32, 9);
  auto other = generate_bls12381_g2_key_pair(ByteView(other_seed)).value();
  EXPECT_FALSE(bls_verify(*other.public_key, f.views(), f.signature).value());
  // Longer keys are read from their first bytes.
  BlsKeyPair longer{grow(*f.keys.public_key, 1), grow(*f.keys.secret_key, 1)};
  Bytes sig = bls_sign(longer, f.views()).value();
  EXPECT_TRUE(bls_verify(*longer.public_key, f.views(), sig).value());
}

// One encoding per signature and proof: bytes after the last field are refused
// by every reader, not ignored.
TEST(BbsBytes, TrailingBytesAreRefused) {
  const auto& f = fx();
  const Bytes& pk = *f.keys.public_key;
  std::vector<uint64_t> revealed{1};
  std::vector<std::string> shown{"second"};
  Bytes nonce = {5};
  Bytes proof = bls_create_proof(pk, f.signature, f.views(), revealed, ByteView(nonce)).value();
  // Shows that the untouched proof verifies, so the refusals below come from the added bytes.
  ASSERT_TRUE(bls_verify_proof(pk, proof, message_views(shown), ByteView(nonce)).value());
  // The first sub-proof's length says 117 and one byte follows its responses.
  const size_t first_len_at = 2 + 1 + 144;
  // Offset 147 is 2 count bytes, 1 bitvector byte and 144 bytes of points. The 4-byte length there
  // has its low byte last, so 116 becomes 117, and the zero goes in at 147 + 4 + 116 = 267, right
  // behind the sub-proof. Length and content agree and the second sub-proof still starts where the
  // reader expects it, which leaves the refusal to the first one's own reader.
  Bytes longer_first = proof;
  longer_first[first_len_at + 3] = 117;
  longer_first.insert(longer_first.begin() + first_len_at + 4 + 116, 0);
  auto commitment = bls_blind_signature_commitment(pk, {{0, Bytes{1}}}, nonce, 4).value();
  const std::vector<uint64_t> blinded{0};

  const std::string sub = "Error with message Invalid length";
  struct Case {
    const char* what;
    std::function<std::string()> run;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"signature + 3 bytes",
       [&] { return bls_verify(pk, f.views(), grow(f.signature, 3)).error().message(); },
       "bls_verify: signature size 115 > SIGNATURE_COMPRESSED_SIZE (112)"},
      {"signature + 1 byte",
       [&] { return bls_verify(pk, f.views(), grow(f.signature, 1)).error().message(); },
       "bls_verify: signature size 113 > SIGNATURE_COMPRESSED_SIZE (112)"},
      {"blind signature + 3 bytes",
       [&] { return bls_unblind_signature(grow(f.signature, 3), Bytes(32)).error().message(); },
       "bls_unblind_signature: blind_signature size 115 > SIGNATURE_COMPRESSED_SIZE (112)"},
      {"proof from a signature + 3 bytes",
       [&] {
         return bls_create_proof(pk, grow(f.signature, 3), f.views(), revealed, std::nullopt)
             .error()
             .message();
       },
       "bls_create_proof: signature size 115 > SIGNATURE_COMPRESSED_SIZE (112)"},
      {"signature_from_bytes + 1 byte",
       [&] { return signature_from_bytes(grow(f.signature, 1)).error(); },
       "signature_from_bytes: signature size 113 > SIGNATURE_COMPRESSED_SIZE (112)"},
      {"derived proof + 3 bytes",
       [&] {
         // A derived proof has no fixed size, so there is no size text as for signatures: the
         // excess falls to the last sub-proof, whose length no longer fits its number of
         // responses.
         return bls_verify_proof(pk, grow(proof, 3), message_views(shown), ByteView(nonce))
             .error()
             .message();
       },
       "bls_verify_proof: failed to parse proof: " + lib::proof_of_knowledge("ProofG1: " + sub)},
      {"derived proof, first sub-proof one byte longer",
       [&] {
         return bls_verify_proof(pk, longer_first, message_views(shown), ByteView(nonce))
             .error()
             .message();
       },
       "bls_verify_proof: failed to parse proof: " + lib::proof_of_knowledge("ProofG1: " + sub)},
      {"proof of hidden messages + 1 byte",
       [&] {
         return bls_verify_blind_signature_proof(
                    pk, commitment.commitment, commitment.challenge_hash,
                    grow(commitment.proof_of_hidden_messages, 1), blinded, nonce, 4)
             .error()
             .message();
       },
       "bls_verify_blind_signature_proof: ProofG1::from_bytes_compressed_form failed: " + sub},
      {"commitment + 1 byte",
       [&] {
         return bls_verify_blind_signature_proof(
                    pk, grow(commitment.commitment, 1), commitment.challenge_hash,
                    commitment.proof_of_hidden_messages, blinded, nonce, 4)
             .error()
             .message();
       },
       "bls_verify_blind_signature_proof: commitment size 49 > G1_COMPRESSED_SIZE (48)"},
      {"challenge hash + 1 byte",
       [&] {
         return bls_verify_blind_signature_proof(
                    pk, commitment.commitment, grow(commitment.challenge_hash, 1),
                    commitment.proof_of_hidden_messages, blinded, nonce, 4)
             .error()
             .message();
       },
       "bls_verify_blind_signature_proof: challenge_hash size 33 > FR_COMPRESSED_SIZE (32)"},
      {"commitment signed + 1 byte",
       [&] {
         // Messages 2 and 3 of the 4 are given by neither side, yet the expected error is the size
         // of the commitment, so that test comes first.
         const CommitmentProof proof{commitment.challenge_hash, commitment.proof_of_hidden_messages,
                                     blinded, nonce};
         return bls_blind_sign(pk, *f.keys.secret_key, grow(commitment.commitment, 1),
                               {{1, Bytes{2}}}, 4, &proof)
             .error()
             .message();
       },
       "bls_blind_sign: commitment size 49 > G1_COMPRESSED_SIZE (48)"},
      {"blinding factor + 1 byte",
       [&] { return bls_unblind_signature(f.signature, Bytes(33)).error().message(); },
       "bls_unblind_signature: blinding_factor size 33 > FR_COMPRESSED_SIZE (32)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.error) << c.what;
  // Keys are read from their first 96 (public) and 32 (secret) bytes, as documented.
  EXPECT_TRUE(bls_verify(grow(pk, 1), f.views(), f.signature).value());
  EXPECT_TRUE(bls_verify(pk, f.views(),
                         bls_sign({grow(pk, 1), grow(*f.keys.secret_key, 1)}, f.views()).value())
                  .value());
}

TEST(BbsSign, FailuresCarryTheirTexts) {
  const auto& f = fx();
  const std::string keygen = "Error: Key Generation Error\nCaused by: \n";
  // An empty list is caught at different points: signing fails while expanding the key for zero
  // messages, whereas verifying has a text of its own.
  EXPECT_EQ(bls_sign(f.keys, {}).error().display(),
            "bls_sign error: failed to convert key: error: " + keygen);
  EXPECT_EQ(bls_verify(*f.keys.public_key, {}, f.signature).error().display(),
            "bls_verify error: messages is empty");
  // Both keys are absent and the public one is reported, so it is looked at first.
  EXPECT_EQ(bls_sign(BlsKeyPair{}, f.views()).error().message(), "key_pair.public_key missing");
  EXPECT_EQ(bls_sign(BlsKeyPair{f.keys.public_key, std::nullopt}, f.views()).error().message(),
            "failed to sign. no secret key provided");
  Bytes pk95(f.keys.public_key->begin(), f.keys.public_key->end() - 1);
  EXPECT_EQ(bls_sign(BlsKeyPair{pk95, f.keys.secret_key}, f.views()).error().message(),
            "bls_sign: public_key size 95 < G2_COMPRESSED_SIZE (96)");
  Bytes sk31(31, 1);
  EXPECT_EQ(bls_sign(BlsKeyPair{f.keys.public_key, sk31}, f.views()).error().message(),
            "bls_sign: secret_key size 31 < FR_COMPRESSED_SIZE (32)");
  // The size is right, but the value is above the group order r; only the kind of the error is
  // compared.
  Bytes sk_high(32, 0xFF);
  EXPECT_EQ(bls_sign(BlsKeyPair{f.keys.public_key, sk_high}, f.views()).error().kind(),
            BbsError::Kind::Sign);
  Bytes sig111(f.signature.begin(), f.signature.end() - 1);
  EXPECT_EQ(bls_verify(*f.keys.public_key, f.views(), sig111).error().message(),
            "bls_verify: signature size 111 < SIGNATURE_COMPRESSED_SIZE (112)");
  // s not below r, A without the compression flag, an identity A or key.
  Bytes s_high = f.signature;
  // A signature is A in 48 bytes, then two 32-byte scalars, e and s, so s starts at byte 80.
  // Filled with 0xFF it exceeds r.
  std::fill(s_high.begin() + 80, s_high.end(), 0xFF);
  Bytes no_flag = f.signature;
  no_flag[0] &= 0x7F;
  Bytes identity_a = f.signature;
  // 0xC0 followed by zeros is the well-formed encoding of the identity point, so this one has to
  // be refused for its meaning and not its format.
  std::fill(identity_a.begin(), identity_a.begin() + 48, 0);
  identity_a[0] = 0xC0;
  // The three faults share one text, so a caller cannot tell from it which field was bad.
  for (const Bytes& bad : {s_high, no_flag, identity_a})
    EXPECT_EQ(bls_verify(*f.keys.public_key, f.views(), bad).error().message(),
              "signature.verify() failed error: Error: Signature cannot be loaded due to a bad "
              "value\nCaused by: \n");
  Bytes identity_key(96, 0);
  identity_key[0] = 0xC0;
  EXPECT_EQ(bls_verify(identity_key, f.views(), f.signature).error().message(),
            "failed to convert pubic key. error: Error: Malformed public key\nCaused by: \n");
}

TEST(BbsProof, LayoutAndBitvectorFollowThePublishedProofs) {
  // The vector has count / 8 + 1 bytes, so 8 messages take 2, and index 0 is the lowest bit of the
  // last byte: indexes 0 and 7 give 0x01 + 0x80 = 0x81 there and leave the first byte 0.
  EXPECT_EQ(revealed_to_bitvector(8, {0, 7}), (Bytes{0x00, 0x81}));
  EXPECT_EQ(revealed_to_bitvector(10, {0, 1, 2, 3, 5, 7, 9}), (Bytes{0x02, 0xAF}));
  EXPECT_EQ(bitvector_to_revealed(Bytes{0x00, 0x00, 0x00, 0x0F}), (std::set<uint64_t>{0, 1, 2, 3}));
  const auto& f = fx();
  // Out of order and with a repeat: the proof treats the list as the set {0, 3}.
  std::vector<uint64_t> revealed{3, 0, 3};
  Bytes nonce = {1, 2, 3};
  Bytes proof =
      bls_create_proof(*f.keys.public_key, f.signature, f.views(), revealed, ByteView(nonce))
          .value();
  // Count, bitvector and 380 bytes that do not depend on the messages, then 32 for each hidden
  // one: 447 with two of the four hidden.
  EXPECT_EQ(proof.size(), 2u + 1 + 380 + 32 * 2);
  EXPECT_EQ(proof[0], 0);
  EXPECT_EQ(proof[1], 4);
  EXPECT_EQ(proof[2], 0x09);
  // Revealed texts are passed in ascending index order, whatever order the indexes had when the
  // proof was made.
  std::vector<std::string> shown{"first", "fourth"};
  EXPECT_TRUE(
      bls_verify_proof(*f.keys.public_key, proof, message_views(shown), ByteView(nonce)).value());
}

TEST(BbsProof, NonceOrderAndCountsDecide) {
  const auto& f = fx();
  std::vector<uint64_t> revealed{1, 2};
  std::vector<std::string> shown{"second", ""};
  Bytes nonce = {9};
  Bytes empty;
  Bytes with =
      bls_create_proof(*f.keys.public_key, f.signature, f.views(), revealed, ByteView(nonce))
          .value();
  Bytes without =
      bls_create_proof(*f.keys.public_key, f.signature, f.views(), revealed, std::nullopt).value();
  // A proof that does not verify is an error and not a false value, so ok() gives the verdict.
  auto ok = [&](const Bytes& proof, std::optional<ByteView> n, const std::vector<std::string>& m) {
    return bls_verify_proof(*f.keys.public_key, proof, message_views(m), n).ok();
  };
  EXPECT_TRUE(ok(with, ByteView(nonce), shown));
  EXPECT_FALSE(ok(with, std::nullopt, shown));
  EXPECT_FALSE(ok(with, ByteView(empty), shown));
  EXPECT_TRUE(ok(without, std::nullopt, shown));
  // An empty nonce is not the same as none: a proof made without a nonce is refused when an empty
  // one is given.
  EXPECT_FALSE(ok(without, ByteView(empty), shown));
  auto reordered =
      bls_verify_proof(*f.keys.public_key, with,
                       message_views(std::vector<std::string>{"", "second"}), ByteView(nonce));
  EXPECT_EQ(reordered.error().message().rfind("bls_verify_proof: verification failed: ", 0), 0u);
  // Neither the key nor the number of texts is right, and the count is reported: it is compared
  // with the bitvector before a key error can arise.
  Bytes garbage_key(96, 0x55);
  EXPECT_EQ(bls_verify_proof(garbage_key, with, message_views(std::vector<std::string>{"second"}),
                             ByteView(nonce))
                .error()
                .message(),
            "bls_verify_proof: messages len (1) != revealed len (2) for this proof");
}

TEST(BbsProof, CreationRefusesWhatCouldNotVerify) {
  const auto& f = fx();
  std::vector<uint64_t> beyond{4};
  EXPECT_EQ(bls_create_proof(*f.keys.public_key, f.signature, f.views(), beyond, std::nullopt)
                .error()
                .message(),
            "bls_create_proof: PoKOfSignature::init failed: Error: Index 4 should be less than "
            "4\nCaused by: \n");
  // The number of texts is right but their content was not signed; creation checks the signature
  // against them before it makes a proof.
  std::vector<std::string> unsigned_texts{"a", "b", "c", "d"};
  EXPECT_EQ(bls_create_proof(*f.keys.public_key, f.signature, message_views(unsigned_texts), {},
                             std::nullopt)
                .error()
                .message(),
            "bls_create_proof: PoKOfSignature::init failed: Error: Proof of knowledge error: The "
            "messages and signature do not match.\nCaused by: \n");
  EXPECT_EQ(
      bls_create_proof(*f.keys.public_key, f.signature, {}, {}, std::nullopt).error().message(),
      "bls_create_proof: failed to convert public key: Error: Key Generation Error\nCaused by: \n");
}

// What stays secret never steers variable-time code: a proof's hidden messages,
// and the messages a holder verifies with as its secrets (its blinded ones).
TEST(BbsProof, SecretMessagesNeverReachVariableTimeMultiplication) {
  const auto& f = fx();
  const std::vector<Scalar> m = message_scalars(f.views());
  const std::vector<std::vector<uint64_t>> reveals = {{}, {0}, {1, 3}, {0, 1, 2}};
  for (const auto& revealed : reveals) {
    std::vector<Scalar> hidden;
    for (uint64_t i = 0; i < m.size(); ++i)
      if (std::find(revealed.begin(), revealed.end(), i) == revealed.end()) hidden.push_back(m[i]);
    // Declared ahead of the call it observes and scoped to one pass, so each set of revealed
    // indexes is counted alone.
    test::VariableTimeScalars watch;
    ASSERT_TRUE(
        bls_create_proof(*f.keys.public_key, f.signature, f.views(), revealed, std::nullopt));
    EXPECT_EQ(watch.count_of(hidden), 0u) << revealed.size() << " revealed";
  }
  // The fourth argument k marks the first k messages as secret, so just those must be absent from
  // the count.
  for (size_t k : {1u, 2u, 4u}) {
    test::VariableTimeScalars watch;
    EXPECT_TRUE(bls_verify(*f.keys.public_key, f.views(), f.signature, k).value());
    EXPECT_EQ(watch.count_of(std::span(m).first(k)), 0u) << k << " secret";
  }
  // A plain verification's messages are public, and seen as such.
  test::VariableTimeScalars watch;
  EXPECT_TRUE(bls_verify(*f.keys.public_key, f.views(), f.signature).value());
  // This is also the control for the zeros above: a watch that recorded nothing would pass those
  // checks but fail here, where all four scalars must be seen.
  EXPECT_EQ(watch.count_of(m), m.size());
}

TEST(BbsProof, EveryTruncationAndBitFlipIsRefused) {
  const auto& f = fx();
  std::vector<uint64_t> revealed{0};
  std::vector<std::string> shown{"first"};
  Bytes nonce = {4, 2};
  Bytes proof =
      bls_create_proof(*f.keys.public_key, f.signature, f.views(), revealed, ByteView(nonce))
          .value();
  // Runs from the empty proof to one byte short of the 479 (2 + 1 + 380 + 3 * 32), so cuts inside
  // the count, the bitvector and each later field are covered.
  for (size_t n = 0; n < proof.size(); ++n) {
    Bytes cut(proof.begin(), proof.begin() + n);
    EXPECT_FALSE(
        bls_verify_proof(*f.keys.public_key, cut, message_views(shown), ByteView(nonce)).ok())
        << n;
  }
  for (size_t i = 0; i < proof.size(); ++i) {
    // Starts from a fresh copy so that exactly one bit differs. Each byte has one bit flipped, bit
    // i % 8: byte 10 is changed by 0x04.
    Bytes flipped = proof;
    flipped[i] ^= uint8_t(1u << (i % 8));
    EXPECT_FALSE(
        bls_verify_proof(*f.keys.public_key, flipped, message_views(shown), ByteView(nonce)).ok())
        << i;
  }
  Bytes other_nonce = {4, 3};
  EXPECT_FALSE(
      bls_verify_proof(*f.keys.public_key, proof, message_views(shown), ByteView(other_nonce))
          .ok());
}

TEST(BbsProof, ShortProofClaimingManyMessagesFailsFast) {
  const auto& f = fx();
  // The count reads 65535, which would need a bitvector of 65535 / 8 + 1 = 8192 bytes, while only
  // 8 bytes follow.
  Bytes proof = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
  auto start = std::chrono::steady_clock::now();
  auto r = bls_verify_proof(*f.keys.public_key, proof, {}, std::nullopt);
  EXPECT_FALSE(r.ok());
  // Now the bitvector is complete, but 200 bytes remain where a proof needs at least 380, so the
  // refusal has to come from a later length check.
  proof.resize(2 + 8192 + 200, 0);
  EXPECT_FALSE(bls_verify_proof(*f.keys.public_key, proof, {}, std::nullopt).ok());
  // The limit covers both calls; it is meant to catch generators being derived for the claimed
  // count before the lengths are checked.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(BbsCommitment, RoundTripAndRefusals) {
  const auto& f = fx();
  Bytes nonce = {7, 7};
  // Hidden messages at any indexes of the 5: the holder-bound layout 0 .. k-1
  // and others. The check takes the hidden indexes in any order.
  struct Row {
    std::vector<uint64_t> blinded;
    bool holds;
  };
  struct Committed {
    std::map<uint64_t, Bytes> hidden;
    std::vector<Row> rows;
  };
  // Each entry holds what is committed to, then index lists with the verdict expected. The first
  // list has to be the entry's own indexes, since the loop below reuses rows.front() as the
  // correct one. Subsets, supersets and shifted indexes are expected to give false.
  const Committed committed[] = {
      {{{0, Bytes{1}}, {1, Bytes{3, 3}}},
       {{{0, 1}, true},
        {{1, 0}, true},
        {{0}, false},
        {{1}, false},
        {{0, 1, 2}, false},
        {{1, 3}, false},
        {{}, false}}},
      {{{1, Bytes{1}}, {3, Bytes{3, 3}}},
       {{{1, 3}, true},
        {{3, 1}, true},
        {{1}, false},
        {{1, 2}, false},
        {{1, 2, 3}, false},
        {{0, 1}, false},
        {{}, false}}},
      {{{2, Bytes{2}}}, {{{2}, true}, {{}, false}, {{0}, false}, {{2, 3}, false}}},
  };
  std::optional<BlindCommitment> first;
  for (const auto& [hidden, rows] : committed) {
    auto c = bls_blind_signature_commitment(*f.keys.public_key, hidden, nonce, 5).value();
    EXPECT_EQ(c.commitment.size(), 48u);
    EXPECT_EQ(c.challenge_hash.size(), 32u);
    EXPECT_EQ(c.blinding_factor.size(), 32u);
    // 84 bytes are fixed and each hidden message adds 32: 116 for one, 148 for two.
    EXPECT_EQ(c.proof_of_hidden_messages.size(), 84u + 32 * hidden.size());
    auto check = [&](const std::vector<uint64_t>& blinded, const Bytes& n, uint64_t count,
                     const Bytes& commitment) {
      return bls_verify_blind_signature_proof(*f.keys.public_key, commitment, c.challenge_hash,
                                              c.proof_of_hidden_messages, blinded, n, count)
          .value();
    };
    for (const auto& [blinded, holds] : rows)
      EXPECT_EQ(check(blinded, nonce, 5, c.commitment), holds)
          << ::testing::PrintToString(hidden) << " " << ::testing::PrintToString(blinded);
    // Its own indexes, with another nonce, count or commitment.
    const std::vector<uint64_t>& own = rows.front().blinded;
    // One input is changed at a time. The largest index committed to in the table is 3, so it is
    // still in range for a count of 4, and the check must fail because the proof was made for 5,
    // not because of an index.
    EXPECT_FALSE(check(own, Bytes{7}, 5, c.commitment));
    EXPECT_FALSE(check(own, nonce, 4, c.commitment));
    EXPECT_FALSE(check(own, nonce, 6, c.commitment));
    // Same messages, nonce and count, but a fresh blinding factor, so the new commitment does not
    // fit the earlier proof.
    Bytes other =
        bls_blind_signature_commitment(*f.keys.public_key, hidden, nonce, 5).value().commitment;
    EXPECT_FALSE(check(own, nonce, 5, other));
    if (!first) first = c;
  }
  const BlindCommitment& c = *first;
  // A repeat or an index past the count would pass a commitment to fewer
  // messages as one to those listed.
  const std::string op = "bls_verify_blind_signature_proof: ";
  // Faults are reported in list order: in {3, 1, 3, 9} the repeated 3 is met before the 9, while
  // in {9, 3, 3} the 9 comes first. In {0, 1, 5} the 5 is out of range, since the count itself is
  // one past the last index.
  const std::vector<std::pair<std::vector<uint64_t>, std::string>> refused = {
      {{0, 0}, op + "blinded index 0 is given twice"},
      {{0, 1, 1}, op + "blinded index 1 is given twice"},
      {{1, 0, 1}, op + "blinded index 1 is given twice"},
      {{3, 1, 3, 9}, op + "blinded index 3 is given twice"},
      {{0, 1, 5}, op + "blinded index 5 out of range (message count: 5)"},
      {{0, 9, 1}, op + "blinded index 9 out of range (message count: 5)"},
      {{9, 3, 3}, op + "blinded index 9 out of range (message count: 5)"},
  };
  for (const auto& [blinded, text] : refused) {
    auto r = bls_verify_blind_signature_proof(*f.keys.public_key, c.commitment, c.challenge_hash,
                                              c.proof_of_hidden_messages, blinded, nonce, 5);
    ASSERT_FALSE(r.ok()) << text;
    EXPECT_EQ(r.error().message(), text);
  }
  EXPECT_EQ(blinded_indexes_fault(std::vector<uint64_t>{0, 1, 2}, 3), std::nullopt);
  EXPECT_EQ(blinded_indexes_fault(std::vector<uint64_t>{2, 0, 1}, 3), std::nullopt);
  std::map<uint64_t, Bytes> at_count{{5, Bytes{}}};
  EXPECT_EQ(
      bls_blind_signature_commitment(*f.keys.public_key, at_count, nonce, 5).error().message(),
      "bls_blind_signature_commitment: Prover::new_blind_signature_context failed: Error: "
      "Public key to message mismatch. Expected 5, found 5\nCaused by: \n");
  // 2 to the power of 40 is 1099511627776. The limit of 65535 is also the largest count that fits
  // the two count bytes of a proof.
  EXPECT_EQ(bls_blind_signature_commitment(*f.keys.public_key, {}, nonce, uint64_t{1} << 40)
                .error()
                .message(),
            "bls_blind_signature_commitment: failed to convert public key: Error: message count "
            "1099511627776 exceeds the maximum of 65535\nCaused by: \n");
  Bytes c47(c.commitment.begin(), c.commitment.end() - 1);
  EXPECT_EQ(bls_verify_blind_signature_proof(*f.keys.public_key, c47, c.challenge_hash,
                                             c.proof_of_hidden_messages, {}, nonce, 5)
                .error()
                .message(),
            "bls_verify_blind_signature_proof: commitment size 47 < G1_COMPRESSED_SIZE (48)");
  // 51 bytes are too few even for a proof hiding no message, which would take the 84 fixed ones.
  EXPECT_EQ(bls_verify_blind_signature_proof(*f.keys.public_key, c.commitment, c.challenge_hash,
                                             Bytes(51), {}, nonce, 5)
                .error()
                .message(),
            "bls_verify_blind_signature_proof: ProofG1::from_bytes_compressed_form failed: Error "
            "with message Invalid length");
}

TEST(BbsUnblind, AddsTheBlindingFactor) {
  const auto& f = fx();
  Bytes zero(32, 0);
  // Unblinding adds the factor to s, so zero gives the signature back byte for byte.
  EXPECT_EQ(bls_unblind_signature(f.signature, zero).value(), f.signature);
  Bytes one(32, 0);
  // Scalars are stored high byte first, so this is the number 1.
  one[31] = 1;
  Bytes shifted = bls_unblind_signature(f.signature, one).value();
  EXPECT_FALSE(bls_verify(*f.keys.public_key, f.views(), shifted).value());
  Bytes sig111(f.signature.begin(), f.signature.end() - 1);
  EXPECT_EQ(
      bls_unblind_signature(sig111, Bytes(31)).error().display(),
      "error: bls_unblind_signature: blind_signature size 111 < SIGNATURE_COMPRESSED_SIZE (112)");
  EXPECT_EQ(bls_unblind_signature(f.signature, Bytes(31)).error().message(),
            "bls_unblind_signature: blinding_factor size 31 < FR_COMPRESSED_SIZE (32)");
  // Sizes come before decoding: a signature that would not decode is not read
  // while the factor is short.
  EXPECT_EQ(bls_unblind_signature(Bytes(112, 0), Bytes(31)).error().message(),
            "bls_unblind_signature: blinding_factor size 31 < FR_COMPRESSED_SIZE (32)");
}

TEST(BbsBytes, ShortKeysAndSignaturesAreRefusedBeforeDecoding) {
  const auto& f = fx();
  const Bytes& key = *f.keys.public_key;
  // The views cut the same buffer short by length only, so the bytes past n exist and only a test
  // of the size can refuse them.
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{95}}) {
    EXPECT_EQ(public_key_from_bytes(ByteView(key.data(), n)).error(),
              "public_key_from_bytes: public_key size " + std::to_string(n) +
                  " < G2_COMPRESSED_SIZE (96)");
  }
  for (std::size_t n : {std::size_t{0}, std::size_t{48}, std::size_t{111}}) {
    EXPECT_EQ(signature_from_bytes(ByteView(f.signature.data(), n)).error(),
              "signature_from_bytes: signature size " + std::to_string(n) +
                  " < SIGNATURE_COMPRESSED_SIZE (112)");
  }
  EXPECT_TRUE(public_key_from_bytes(key).ok());
  EXPECT_TRUE(signature_from_bytes(f.signature).ok());
}

// Expanded keys are kept per key and count: each call must still get the
// generators of its own count and key, as a fresh derivation gives them.
TEST(BbsGenerators, RepeatedExpansionsMatchAFreshDerivation) {
  Bytes other_seed(32, 9);
  auto other = generate_bls12381_g2_key_pair(ByteView(other_seed)).value();
  const auto mine = public_key_from_bytes(*fx().keys.public_key).value();
  const auto theirs = public_key_from_bytes(*other.public_key).value();
  // Points are compared by their compressed encoding, which is the same for equal points whatever
  // coordinates they are held in. The length test catches a kept key with more or fewer generators
  // than the count asked for.
  auto same = [](const ExpandedKey& a, const ExpandedKey& b) {
    if (g1_compressed(a.h0) != g1_compressed(b.h0) || a.h.size() != b.h.size()) return false;
    for (size_t i = 0; i < a.h.size(); ++i)
      if (g1_compressed(a.h[i]) != g1_compressed(b.h[i])) return false;
    return true;
  };
  // The second round asks again for what the first already expanded. Alternating two keys and
  // mixing counts within a round would show generators kept under the wrong key or count.
  for (int round = 0; round < 2; ++round) {
    for (const G2Point* w : {&mine, &theirs}) {
      for (uint64_t count : {1u, 3u, 4u, 4097u}) {
        // Naming every index from 0 to count - 1 makes expand_public_key_at return the full list
        // for comparison.
        std::vector<uint64_t> all(count);
        for (uint64_t i = 0; i < count; ++i) all[i] = i;
        auto expanded = expand_public_key(*w, count).value();
        EXPECT_TRUE(same(expanded, expand_public_key_at(*w, count, all).value()))
            << "count " << count << " round " << round;
      }
    }
  }
  // A signature over four messages still verifies after other counts were kept.
  EXPECT_TRUE(bls_verify(*fx().keys.public_key, fx().views(), fx().signature).value());
}
