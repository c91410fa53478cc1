/*
 * Checks the octet decoders for scalars, points and signatures at the edges of what they accept,
 * and the wording of their errors. Each test feeds a decoder valid octets, which must be accepted,
 * and near misses, which must be refused with one exact message. The near misses mostly differ
 * from a valid form in one property, such as length, a flag bit or range, so the message shows
 * which check refused them. The tests share constants and helpers but no state, and may run in any
 * order.
 */
#include "fixture.hpp"

namespace quorv::bbs_ietf {
namespace {

using namespace testing;

const std::string kR = "73eda753299d7d483339d80809a1d80553bda402fffe5bfeffffffff00000001";
// Twice r still fits in 32 octets, so the length cannot rule it out and only a comparison with r
// does.
const std::string kTwoR = "e7db4ea6533afa906673b0101343b00aa77b4805fffcb7fdfffffffe00000002";
const std::string kRPlus1 = "73eda753299d7d483339d80809a1d80553bda402fffe5bfeffffffff00000002";

std::string des(const std::string& m) { return "deserialization error: " + m; }

// Success becomes the text "ok", so an input accepted by mistake shows up as a plain string
// mismatch and error() is not called on a result that holds a value.
template <class T>
std::string err_of(const BbsResult<T>& r) {
  return r.ok() ? std::string("ok") : r.error().display();
}

// One encoding per scalar: the 32 octets below r, zero included; nothing is reduced.
TEST(Octets, Scalars) {
  auto zero = octets_to_scalar(Bytes(32, 0));
  ASSERT_TRUE(zero.ok());
  EXPECT_TRUE(zero->is_zero());
  const std::string r_minus_1 = "73eda753299d7d483339d80809a1d80553bda402fffe5bfeffffffff00000000";
  // r - 1 is the largest scalar there is; writing it back unchanged shows that it was not altered
  // on the way in.
  auto top = octets_to_scalar(unhex(r_minus_1));
  ASSERT_TRUE(top.ok());
  EXPECT_EQ(hex(scalar_to_octets(*top)), r_minus_1);
  for (const std::string& at_or_above : {kR, kRPlus1, kTwoR, std::string(64, 'f')})
    EXPECT_EQ(err_of(octets_to_scalar(unhex(at_or_above))), des("invalid scalar bytes"))
        << at_or_above;
  EXPECT_EQ(err_of(octets_to_scalar(Bytes(31, 0))), des("expected 32 bytes for scalar, got 31"));
  EXPECT_EQ(err_of(octets_to_scalar(Bytes(33, 0))), des("expected 32 bytes for scalar, got 33"));
}

TEST(Octets, G1Points) {
  Bytes identity(48, 0);
  // 0xc0 is the compression flag 0x80 plus the infinity flag 0x40.
  identity[0] = 0xc0;
  auto id = octets_to_point_g1(identity);
  ASSERT_TRUE(id.ok());
  EXPECT_TRUE(id->is_identity());
  EXPECT_EQ(point_to_octets_g1(*id)[0], 0xc0);

  auto gen = point_to_octets_g1(G1Point::generator());
  Bytes no_flag(gen.begin(), gen.end());
  no_flag[0] &= 0x7f;
  Bytes x_zero(48, 0);
  x_zero[0] = 0x80;  // on the curve, outside the subgroup
  Bytes inf_and_sign(48, 0);
  // 0xe0 adds the sign flag 0x20 to the identity, which has no sign to record.
  inf_and_sign[0] = 0xe0;
  Bytes inf_dirty = identity;
  inf_dirty[47] = 1;
  Bytes x_too_big(48, 0xff);
  // 0x9f holds the compression flag and five set bits of x, so x is 2^381 - 1, above the field
  // prime.
  x_too_big[0] = 0x9f;
  for (const Bytes& bad : {no_flag, x_zero, inf_and_sign, inf_dirty, x_too_big})
    EXPECT_EQ(err_of(octets_to_point_g1(bad)), des("invalid compressed G1 point")) << hex(bad);
  EXPECT_EQ(err_of(octets_to_point_g1(Bytes(47, 0))),
            des("expected 48 bytes for G1 point, got 47"));
  EXPECT_EQ(err_of(octets_to_point_g1(Bytes(96, 0))),
            des("expected 48 bytes for G1 point, got 96"));
  auto back = octets_to_point_g1(gen);
  ASSERT_TRUE(back.ok());
  EXPECT_TRUE(*back == G1Point::generator());
}

TEST(Octets, G2PointsAndPublicKeys) {
  Bytes identity(96, 0);
  identity[0] = 0xc0;
  auto id = octets_to_point_g2(identity);
  ASSERT_TRUE(id.ok());
  EXPECT_TRUE(id->is_identity());
  auto gen = point_to_octets_g2(G2Point::generator());
  auto back = octets_to_point_g2(gen);
  ASSERT_TRUE(back.ok());
  EXPECT_TRUE(*back == G2Point::generator());
  Bytes x_zero(96, 0);
  x_zero[0] = 0x80;
  Bytes no_flag(gen.begin(), gen.end());
  no_flag[0] &= 0x7f;
  for (const Bytes& bad : {x_zero, no_flag})
    EXPECT_EQ(err_of(octets_to_point_g2(bad)), des("invalid compressed G2 point"));
  EXPECT_EQ(err_of(octets_to_point_g2(Bytes(95, 0))),
            des("expected 96 bytes for G2 point, got 95"));
}

TEST(Octets, Signatures) {
  EXPECT_EQ(err_of(octets_to_signature(Bytes(79, 0))),
            des("expected 80 bytes for signature, got 79"));
  // A is reported before e.
  Bytes bad_a = Bytes(48, 0);
  Bytes r = unhex(kR);
  // Both halves are now bad: A lacks its flags and e equals r. The one error that comes back shows
  // which half was read first.
  bad_a.insert(bad_a.end(), r.begin(), r.end());
  EXPECT_EQ(err_of(octets_to_signature(bad_a)), des("invalid compressed G1 point"));
  auto gen = point_to_octets_g1(G1Point::generator());
  Bytes bad_e(gen.begin(), gen.end());
  bad_e.insert(bad_e.end(), r.begin(), r.end());
  EXPECT_EQ(err_of(octets_to_signature(bad_e)), des("invalid scalar bytes"));
  // e + r is a second encoding of e: refused, as is an identity A (no signature has one).
  Bytes plus_r(gen.begin(), gen.end());
  Bytes e1 = unhex(kRPlus1);
  plus_r.insert(plus_r.end(), e1.begin(), e1.end());
  EXPECT_EQ(err_of(octets_to_signature(plus_r)), des("invalid scalar bytes"));
  // The A half is a well-formed identity that octets_to_point_g1 accepts, so this refusal belongs
  // to the signature decoder.
  Bytes identity_a(80, 0);
  identity_a[0] = 0xc0;
  EXPECT_EQ(err_of(octets_to_signature(identity_a)), des("identity point for A"));
  // A zero e decodes (the verifier answers false).
  Bytes zero_e(gen.begin(), gen.end());
  // Growing the 48 octets of A to 80 fills the e half with zeros.
  zero_e.resize(80, 0);
  EXPECT_TRUE(octets_to_signature(zero_e).ok());
}

TEST(Octets, ErrorDisplay) {
  EXPECT_EQ(BbsIetfError::sign("SK + e is zero, cannot invert").display(),
            "sign error: SK + e is zero, cannot invert");
  EXPECT_EQ(BbsIetfError::keygen("x").display(), "keygen error: x");
  EXPECT_EQ(BbsIetfError::verify("x").display(), "verify error: x");
  EXPECT_EQ(BbsIetfError::proof("x").display(), "proof error: x");
}

}  // namespace
}  // namespace quorv::bbs_ietf
