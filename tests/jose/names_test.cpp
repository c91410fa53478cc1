/*
 * Checks that the parsers for algorithm, curve and token type names turn text into enum values,
 * and that the naming functions turn enum values back into text. Accepted spellings are compared
 * by value. Refused ones are compared by their complete error text, so rewording a message breaks
 * the test. Whether letter case matters differs between the parsers, and the inputs pin that down
 * for each family.
 */
#include <gtest/gtest.h>

#include "jose/names.hpp"

namespace quorv::jose {
namespace {

TEST(JoseNames, ParsersAcceptAndRefuse) {
  EXPECT_EQ(*parse_signing_algorithm("EdDSA"), JoseSigningAlgorithm::Eddsa);
  // Two spellings give the same value, yet the all-lowercase "eddsa" is refused below: this parser
  // takes particular spellings and does not fold case.
  EXPECT_EQ(*parse_signing_algorithm("EDDSA"), JoseSigningAlgorithm::Eddsa);
  EXPECT_EQ(*parse_signing_algorithm("ES256K"), JoseSigningAlgorithm::Es256k);
  EXPECT_EQ(*parse_key_encryption("RSA-OAEP"), JoseKeyEncryption::RsaOaep);
  EXPECT_EQ(*parse_key_encryption("dir"), JoseKeyEncryption::Dir);
  // Content encryption and curve names match in lower case too, unlike key encryption names, where
  // "dir" passes but "DIR" does not.
  EXPECT_EQ(*parse_content_encryption("a256cbc-hs512"), JoseContentEncryption::A256cbcHs512);
  EXPECT_EQ(*parse_content_encryption("a128gcm"), JoseContentEncryption::A128gcm);
  EXPECT_EQ(*parse_named_curve("p-256"), JoseNamedCurve::P256);
  EXPECT_EQ(*parse_named_curve("secp256k1"), JoseNamedCurve::Secp256k1);
  EXPECT_EQ(*parse_named_curve("Ed25519"), JoseNamedCurve::Ed25519);
  EXPECT_EQ(*parse_named_curve("x448"), JoseNamedCurve::X448);
  // Full case mapping: the long s upper-cases to S.
  EXPECT_EQ(*parse_named_curve("\xC5\xBF"
                               "ecp256k1"),
            JoseNamedCurve::Secp256k1);
  EXPECT_EQ(*parse_token_type("kb+jwt"), TokenType::KbJwt);

  struct Refused {
    Result<int, JoseError> r;
    const char* display;
  };
  // The parsers return results over different enum types. Casting the value to int and passing the
  // error on unchanged gives them one type, so a single table can hold them all.
  auto as_int = [](auto r) -> Result<int, JoseError> {
    if (!r.ok()) return make_err(r.error());
    return static_cast<int>(*r);
  };
  const Refused cases[] = {
      {as_int(parse_signing_algorithm("eddsa")),
       "Jose signing algorithm: no matching signing algorithm for value: eddsa"},
      {as_int(parse_signing_algorithm("es256")),
       "Jose signing algorithm: no matching signing algorithm for value: es256"},
      {as_int(parse_signing_algorithm("none")),
       "Jose signing algorithm: no matching signing algorithm for value: none"},
      {as_int(parse_key_encryption("rsa-oaep")),
       "Jose key encryption algorithm: no matching key encryption algorithm for value: rsa-oaep"},
      {as_int(parse_key_encryption("DIR")),
       "Jose key encryption algorithm: no matching key encryption algorithm for value: DIR"},
      {as_int(parse_content_encryption("foo")),
       "Jose content encryption algorithm: unknown algorithm identifier: foo"},
      {as_int(parse_named_curve("P256")), "Jose named curve: unknown named curve: (P256)"},
      {as_int(parse_named_curve("")), "Jose named curve: unknown named curve: ()"},
      {as_int(parse_token_type("jwt")), "Jose token type: no matching token type value: jwt"},
      {as_int(parse_token_type(" JWT")), "Jose token type: no matching token type value:  JWT"},
      {as_int(parse_token_type("SD+JWT")), "Jose token type: no matching token type value: SD+JWT"},
  };
  for (const auto& c : cases) {
    // The assertion ends the test before error() is read from a result that holds a value.
    ASSERT_FALSE(c.r.ok()) << c.display;
    EXPECT_EQ(c.r.error().display(), c.display);
  }
}

TEST(JoseNames, CanonicalTextsFollowDeclarationOrder) {
  EXPECT_EQ(canonical_text(JoseSigningAlgorithm::Eddsa), "EDDSA");
  EXPECT_EQ(jws_name(JoseSigningAlgorithm::Eddsa), "EdDSA");
  // The casts from plain numbers tie each text to a position in the enum: putting an enumerator
  // ahead of position 18 without moving its text, or the reverse, shows up here.
  EXPECT_EQ(canonical_text(static_cast<JoseKeyEncryption>(18)), "A256GCMKW");
  EXPECT_EQ(canonical_text(static_cast<JoseContentEncryption>(3)), "A128CBC-HS256");
  EXPECT_EQ(canonical_text(JoseNamedCurve::Secp256k1), "SECP256K1");
  EXPECT_EQ(jwk_curve_name(JoseNamedCurve::Secp256k1), "secp256k1");
}

}  // namespace
}  // namespace quorv::jose
