// Octet layouts recomputed by hand where no public vector exists.
#include "fixture.hpp"

namespace quorv::bbs_ietf {
namespace {

using namespace testing;

void put(Bytes& out, ByteView b) { out.insert(out.end(), b.begin(), b.end()); }

// Each test runs once per ciphersuite. id() supplies the front part of each separation tag built
// below, so the same input octets hash differently in the two suites.
class Layout : public ::testing::TestWithParam<Ciphersuite> {
 protected:
  Ciphersuite suite() const { return GetParam(); }
  std::string id() const { return std::string(suite_id(suite())); }
};

TEST_P(Layout, KeyGenerationInput) {
  Bytes ikm(40, 0x5a);
  for (const Bytes& info : {Bytes{}, Bytes{1, 2, 3}}) {
    Bytes first = ikm;
    // Key generation hashes in two stages: the IKM plus one zero octet expands to 48 octets, and
    // those octets, not the IKM itself, open the second input.
    first.push_back(0x00);
    Uniform48 t = expand_message(suite(), first, as_bytes(id() + "KEYGEN_SALT_"));
    Bytes second(t.begin(), t.end());
    second.push_back(0x00);
    put(second, info);
    second.push_back(0x00);
    // The info length takes two octets, high octet first: 00 00 for the empty info and 00 03 for
    // three octets. The high octet is the literal zero pushed just before, so this rebuild holds
    // for infos shorter than 256 octets.
    second.push_back(static_cast<uint8_t>(info.size()));
    Scalar want = hash_to_scalar(suite(), second, as_bytes(id() + "KEYGEN_DST_"));
    auto keys = bbs_keygen(suite(), ikm, info);
    ASSERT_TRUE(keys.ok());
    EXPECT_TRUE(keys->secret_key == want);
  }
}

TEST_P(Layout, DomainInput) {
  KeyPair keys = *bbs_keygen(suite(), Bytes(32, 1), {});
  auto pk = point_to_octets_g2(keys.public_key);
  // With count 0 gens.h is empty, and the points in the input shrink to q1 alone.
  for (uint64_t count : {0, 3}) {
    Generators gens = create_generators(suite(), count);
    for (const Bytes& header : {Bytes{}, Bytes{9, 8}}) {
      Bytes in;
      put(in, pk);
      put(in, i2osp8(count));
      put(in, point_to_octets_g1(gens.q1));
      for (const G1Point& h : gens.h) put(in, point_to_octets_g1(h));
      // The tag text goes in without a length in front of it, unlike the header, which follows its
      // own eight-octet length.
      put(in, as_bytes(id() + "H2G_HM2S_"));
      put(in, i2osp8(header.size()));
      put(in, header);
      Scalar want = hash_to_scalar(suite(), in, as_bytes(id() + "H2S_"));
      EXPECT_TRUE(calculate_domain(suite(), pk, count, gens, header) == want);
    }
  }
  // Each input moves the domain.
  Generators g2 = create_generators(suite(), 2);
  Scalar base = calculate_domain(suite(), pk, 2, g2, {});
  auto flipped = pk;
  flipped[95] ^= 1;
  Ciphersuite other = suite() == Ciphersuite::Sha256 ? Ciphersuite::Shake256 : Ciphersuite::Sha256;
  EXPECT_FALSE(calculate_domain(suite(), flipped, 2, g2, {}) == base);
  // Only the count argument changes here; the generators are still the two made above, so the
  // count field by itself has to move the domain.
  EXPECT_FALSE(calculate_domain(suite(), pk, 3, g2, {}) == base);
  EXPECT_FALSE(calculate_domain(suite(), pk, 2, g2, Bytes{0}) == base);
  EXPECT_FALSE(calculate_domain(other, pk, 2, create_generators(other, 2), {}) == base);
}

TEST_P(Layout, SignatureScalarAndChallengeInput) {
  KeyPair keys = *bbs_keygen(suite(), Bytes(32, 2), {});
  std::vector<Scalar> msgs = {Scalar::from_u64(5), Scalar::from_u64(6)};
  Bytes header = {7};
  Generators gens = create_generators(suite(), 2);
  Scalar domain = calculate_domain(suite(), point_to_octets_g2(keys.public_key), 2, gens, header);
  Bytes in;
  // The header has no field of its own in this input; it reaches e only through the domain.
  put(in, scalar_to_octets(keys.secret_key));
  put(in, scalar_to_octets(domain));
  for (const Scalar& m : msgs) put(in, scalar_to_octets(m));
  Scalar e = hash_to_scalar(suite(), in, as_bytes(id() + "H2S_"));
  auto sig = bbs_sign(suite(), keys.secret_key, keys.public_key, header, msgs);
  ASSERT_TRUE(sig.ok());
  EXPECT_TRUE(sig->e == e);

  // Challenge with nothing disclosed: eight zero octets, then Abar directly.
  G1Point p = G1Point::generator();
  Bytes ph = {1, 2};
  Bytes c;
  put(c, i2osp8(0));
  for (int i = 0; i < 5; ++i) put(c, point_to_octets_g1(p));
  put(c, scalar_to_octets(domain));
  put(c, i2osp8(ph.size()));
  put(c, ph);
  // 8 octets of count, 5 * 48 of points, 32 of domain and 8 of length make 288; the two octets of
  // ph bring it to 290.
  EXPECT_EQ(c.size(), 288u + ph.size());
  EXPECT_TRUE(calculate_challenge(suite(), p, p, p, p, p, {}, {}, domain, ph) ==
              hash_to_scalar(suite(), c, as_bytes(id() + "H2S_")));
}

INSTANTIATE_TEST_SUITE_P(BothSuites, Layout,
                         ::testing::Values(Ciphersuite::Sha256, Ciphersuite::Shake256),
                         [](const auto& info) {
                           return info.param == Ciphersuite::Sha256 ? "Sha256" : "Shake256";
                         });

}  // namespace
}  // namespace quorv::bbs_ietf
