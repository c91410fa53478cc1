// The key pair's outside forms: lenient options, fingerprints, JWK members.

#include "proofs/bbs_2020/bls_12381_g2_keypair/key_formats.hpp"

#include <gtest/gtest.h>

using namespace quorv;
using namespace quorv::jsonld::signatures;

namespace {

TEST(KeyFormats, LenientOptionsLeaveBadKeysAbsent) {
  // Each key text fails for one reason: "0OIl" is made of the four characters base58 leaves out,
  // while too_long repeats the valid digit '2' but is one character over the limit for
  // kMaxOutsideKeyBytes.
  const std::string too_long(base58_length_limit(kMaxOutsideKeyBytes) + 1, '2');
  Bls12381G2KeyPair pair =
      key_pair_from_options_lenient(KeyPairOptions{"id", "c", "0OIl", too_long});
  EXPECT_EQ(pair.type, "Bls12381G2Key2020");
  EXPECT_EQ(pair.id, "id");
  EXPECT_FALSE(pair.private_key);
  EXPECT_FALSE(pair.public_key);
  // Any length within the bound is kept as it is.
  pair = key_pair_from_options_lenient(KeyPairOptions{{}, {}, "", "2"});
  // Empty text decodes to zero bytes, which is a present key of length 0 and not an absent one;
  // "2" is the digit 1, so it gives the one byte 0x01.
  EXPECT_EQ(pair.private_key, Bytes{});
  EXPECT_EQ(pair.public_key, Bytes{1});
  EXPECT_FALSE(key_pair_from_options_lenient(std::nullopt).id);
}

TEST(KeyFormats, FingerprintsRoundTrip) {
  const Bytes key(96, 7);
  const std::string print = fingerprint_of_key(key);
  EXPECT_EQ(print.size(), 135u);
  EXPECT_EQ(fingerprint_of_key({}), "zJtG");
  EXPECT_EQ(fingerprint_from_public_key(codec::base58_encode(key)).value(), print);
  EXPECT_TRUE(verify_fingerprint(print, key).value());
  auto pair = key_pair_from_fingerprint(print, std::nullopt, std::nullopt).value();
  EXPECT_EQ(pair.public_key, key);
  EXPECT_EQ(pair.id, "#" + print);
  EXPECT_EQ(pair.controller, "did:key:" + print);
  EXPECT_EQ(verify_fingerprint("z2", key).error(), "The fingerprint does not match the public key");
  // '0' is no base58 digit, so decoding fails before the missing key matters; "z2" above decodes
  // and fails on the comparison.
  EXPECT_EQ(verify_fingerprint("z0", std::nullopt)
                .error()
                .rfind("failed to decode bs58 value: error: ", 0),
            0u);
}

TEST(KeyFormats, JwkMembersTakeACanonicalPaddingTail) {
  const Bytes one{0xfb};  // "-w" in base64url, "+w==" in base64
  EXPECT_EQ(jwk_member_bytes("-w").value(), one);
  EXPECT_EQ(jwk_member_bytes("-w==").value(), one);
  // Two characters are completed by exactly two '='; "+w" has the right bits in the wrong
  // alphabet.
  for (const char* bad : {"-w=", "-w===", "+w", "-w===="})
    EXPECT_EQ(jwk_member_bytes(bad).error().rfind("failed to decode base64 url_safe. error ", 0),
              0u)
        << bad;
  EXPECT_TRUE(check_jwk_curve("BLS12381_G2").value());
  // G1 is a known curve that is not allowed here, while Ed25519 is not a known name, so the errors
  // differ.
  EXPECT_EQ(check_jwk_curve("Bls12381G1").error(), "curve value: Bls12381G1 not allowed");
  EXPECT_EQ(check_jwk_curve("Ed25519").error(), "no matching BlsNamedCurve for value: Ed25519");
}

}  // namespace
