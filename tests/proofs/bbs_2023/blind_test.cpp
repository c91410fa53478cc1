/*
 * Runs credentials through the blind signing exchange and checks where it must fail. The holder's
 * commit() gives a commitment, an HMAC key and indices, which blind_options() hands to the
 * issuer's create_blind_base_proof; the blind factor goes to derive() instead, whose output
 * verify() checks. The steps must run in that order, and a signer blind, when used, must be given
 * both at signing and at derivation. Refusals are tested by spoiling an input and comparing the
 * error text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures.hpp"
#include "proofs/bbs_2023/bbs_2023.hpp"
#include "proofs/bbs_2023/proof_value.hpp"

namespace quorv::bbs_2023 {
namespace {

using json::Json;
using testing::kPublicKey;
using testing::kSecretKey;
using testing::vector_session;
using testing::verify;

// Holder and issuer must use the same mandatory pointers: committed indices are positions among
// the non-mandatory statements, so a different list would shift them.
const std::vector<std::string> kMandatory = {"/issuer"};

// A failure is recorded without stopping the test, and an empty result is returned, so callers go
// on with no commitment rather than reading the value of a failed result.
HolderCommitResult commit(const Json& doc, std::vector<std::string> committed) {
  HolderCommitOptions o;
  o.document = doc;
  o.public_key = kPublicKey;
  o.mandatory_pointers = kMandatory;
  o.committed_pointers = std::move(committed);
  auto r = create_holder_commitment(std::move(o), vector_session());
  EXPECT_TRUE(r) << r.error().display();
  return r ? *r : HolderCommitResult{};
}

// Plays the issuer's side with everything it needs from the holder's result but the blind factor.
// The HMAC key has to be the holder's, since it sets the blank node labels in the statements that
// were committed to.
BlindSignOptions blind_options(const Json& doc, const HolderCommitResult& c,
                               std::optional<std::string> signer_blind = std::nullopt) {
  BlindSignOptions o;
  o.document = doc;
  o.secret_key = kSecretKey;
  o.public_key = kPublicKey;
  o.commitment = c.commitment;
  o.hmac_key = c.hmac_key;
  o.committed_indices = c.committed_indices;
  o.mandatory_pointers = kMandatory;
  o.signer_blind = std::move(signer_blind);
  o.created = "2024-01-01T00:00:00Z";
  return o;
}

Bbs2023Result<Json> derive(const Json& doc, std::vector<std::string> selective,
                           std::optional<std::string> blind,
                           std::optional<std::string> signer_blind = std::nullopt) {
  DeriveOptions o;
  o.document = doc;
  o.selective_pointers = std::move(selective);
  o.blind_factor = std::move(blind);
  o.signer_blind = std::move(signer_blind);
  return create_derived_proof(std::move(o), vector_session());
}

TEST(Blind, CommitBlindSignDeriveVerify) {
  const Json doc = testing::credential();
  const std::string signer_blind = std::string(62, '0') + "2a";
  struct Case {
    std::vector<std::string> committed;
    std::optional<std::string> signer_blind;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{"/credentialSubject/birthDate"}, std::nullopt},
      {{"/credentialSubject/birthDate", "/credentialSubject/lprNumber"}, signer_blind},
      {{""}, signer_blind},  // every non-mandatory statement
  };
  for (const auto& c : cases) {
    const HolderCommitResult held = commit(doc, c.committed);
    // Two hex digits a byte: 112 bytes plus 32 for each committed statement, so 224 characters
    // with none and 288 with one. It counts indices, not pointers, because one pointer can cover
    // several statements, as the empty one does.
    EXPECT_EQ(held.commitment.size(), 2 * (112 + 32 * held.committed_indices.size()));
    auto signed_doc =
        create_blind_base_proof(blind_options(doc, held, c.signer_blind), vector_session());
    ASSERT_TRUE(signed_doc) << signed_doc.error().display();
    // Only a derived proof made with the holder's blind checks.
    EXPECT_FALSE(verify(*signed_doc).verified);
    auto derived =
        derive(*signed_doc, {"/credentialSubject/givenName"}, held.blind_factor, c.signer_blind);
    ASSERT_TRUE(derived) << derived.error().display();
    const VerifyResult result = verify(*derived);
    EXPECT_TRUE(result.verified) << c.committed.size() << ": " << result.error.value_or("");

    if (c.signer_blind) {
      // Without the signer blind the holder cannot prove.
      auto without = derive(*signed_doc, {}, held.blind_factor);
      ASSERT_FALSE(without);
      EXPECT_EQ(without.error().display(), "derivation failed: base proof does not verify");
    }
  }
}

TEST(Blind, IssuerRefusesCommitmentsItCannotCheck) {
  const Json doc = testing::credential();
  const HolderCommitResult held = commit(doc, {"/credentialSubject/birthDate"});
  ASSERT_FALSE(held.committed_indices.empty());

  // The same commitment claimed for a known position instead of a committed one.
  auto shifted = blind_options(doc, held);
  // Finds the lowest position that is not committed: with indices 0 and 2 it would stop at 1.
  uint64_t known = 0;
  while (std::find(held.committed_indices.begin(), held.committed_indices.end(), known) !=
         held.committed_indices.end()) {
    ++known;
  }
  shifted.committed_indices[0] = known;
  auto changed = blind_options(doc, held);
  // Character 100 is the high digit of byte 50. Swapping 0 for 1, and anything else for 0,
  // guarantees a changed value that is still valid hex.
  changed.commitment[100] = changed.commitment[100] == '0' ? '1' : '0';
  auto out_of_range = blind_options(doc, held);
  // Positions count from 0, so the total is the first one past the end.
  out_of_range.committed_indices = {held.total_non_mandatory};
  auto bare = blind_options(doc, held);
  bare.commitment = held.commitment.substr(0, 96);
  for (auto* o : {&shifted, &changed, &out_of_range, &bare}) {
    auto r = create_blind_base_proof(*o, vector_session());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().display().rfind("signing failed: blind_sign failed: ", 0), 0u)
        << r.error().display();
  }
}

// Even with nothing committed the blind is needed: a missing one is refused by name, while a wrong
// one only shows when the base proof fails to verify.
TEST(Blind, DerivationNeedsTheBlindFactor) {
  const Json doc = testing::credential();
  const HolderCommitResult held = commit(doc, {});
  auto signed_doc = *create_blind_base_proof(blind_options(doc, held), vector_session());
  EXPECT_EQ(derive(signed_doc, {}, std::nullopt).error().display(),
            "derivation failed: blindFactor required for blind-signed proof derivation");
  auto wrong = derive(signed_doc, {}, std::string(63, '0') + "1");
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().display(), "derivation failed: base proof does not verify");
}

// A blind-form proof over a signature that carries no blind, or with changed
// mandatory statements, is never derived: its base signature does not hold.
TEST(Blind, BlindFormProofsOfPlainSignaturesDoNotVerify) {
  const Json doc = testing::credential();
  SignOptions s;
  s.document = doc;
  s.secret_key = kSecretKey;
  s.public_key = kPublicKey;
  s.mandatory_pointers = kMandatory;
  Json signed_doc = *create_base_proof(std::move(s), vector_session());
  auto bytes = **from_multibase(signed_doc["proof"]["proofValue"].get<std::string>());
  BaseProof proof = *decode_base_proof(bytes);
  signed_doc["proof"]["proofValue"] = to_multibase(encode_blind_base_proof(proof, 0));
  for (bool change_mandatory : {false, true}) {
    Json input = signed_doc;
    if (change_mandatory) input["issuer"] = "did:example:forged";
    // A blind is supplied so that derivation gets past the missing blindFactor error and fails on
    // the signature.
    auto derived = derive(input, {"/credentialSubject/givenName"}, std::string(63, '0') + "5");
    ASSERT_FALSE(derived) << change_mandatory;
    EXPECT_EQ(derived.error().display(), "derivation failed: base proof does not verify");
  }
}

TEST(Blind, HolderCommitmentResult) {
  const Json doc = testing::credential();
  // A pointer given twice must commit its statements once, giving the same indices as b.
  const HolderCommitResult a =
      commit(doc, {"/credentialSubject/gender", "/credentialSubject/gender"});
  const HolderCommitResult b = commit(doc, {"/credentialSubject/gender"});
  EXPECT_EQ(a.committed_indices, b.committed_indices);
  EXPECT_EQ(a.total_non_mandatory, b.total_non_mandatory);
  // The key and the blind are fresh for each call, so equal input must not repeat them.
  EXPECT_NE(a.hmac_key, b.hmac_key);
  EXPECT_NE(a.blind_factor, b.blind_factor);
  const std::string text = write_holder_commit_result(a);
  EXPECT_EQ(text.rfind("{\"commitment\":\"" + a.commitment + "\",\"blindFactor\":\"", 0), 0u);
  EXPECT_NE(text.find(",\"totalNonMandatory\":" + std::to_string(a.total_non_mandatory) + "}"),
            std::string::npos);
  // Committed pointers into mandatory statements commit nothing.
  EXPECT_TRUE(commit(doc, {"/issuer"}).committed_indices.empty());
}

}  // namespace
}  // namespace quorv::bbs_2023
