#include <stdexcept>

#include "fixture.hpp"

namespace quorv::bbs_ietf {
namespace {

using namespace testing;

TEST(Expander, Rfc9380XmdAndXofVectors) {
  struct Case {
    const char* file;
    bool xof;
  };
  for (Case c : {Case{"rfc9380/expand_message_xmd_SHA256_38.json", false},
                 Case{"rfc9380/expand_message_xof_SHAKE256_36.json", true}}) {
    QUORV_LOAD_OR_SKIP(doc, c.file);
    const std::string dst = doc["DST"].get<std::string>();
    ASSERT_FALSE(doc["tests"].empty());
    for (const auto& t : doc["tests"]) {
      const std::string msg = t["msg"].get<std::string>();
      const size_t len = std::stoul(t["len_in_bytes"].get<std::string>(), nullptr, 16);
      Bytes out = c.xof ? expand_message_xof(as_bytes(msg), as_bytes(dst), len)
                        : expand_message_xmd(as_bytes(msg), as_bytes(dst), len);
      EXPECT_EQ(hex(out), t["uniform_bytes"].get<std::string>()) << c.file << " " << msg;
    }
  }
}

TEST(Expander, FixedLengthEqualsGenericAtBlockBoundaries) {
  const std::string dst = "QUUX-V01-CS02-with-expander";
  for (size_t n : {0, 1, 55, 56, 63, 64, 65, 135, 136, 137, 5000}) {
    Bytes msg(n, 0x61);
    auto xmd = expand_message_xmd(msg, as_bytes(dst));
    auto xof = expand_message_xof(msg, as_bytes(dst));
    EXPECT_EQ(Bytes(xmd.begin(), xmd.end()), expand_message_xmd(msg, as_bytes(dst), 48)) << n;
    EXPECT_EQ(Bytes(xof.begin(), xof.end()), expand_message_xof(msg, as_bytes(dst), 48)) << n;
    // An output of another length is not a prefix for XMD (the length is hashed in).
    EXPECT_NE(Bytes(xmd.begin(), xmd.begin() + 32), expand_message_xmd(msg, as_bytes(dst), 32));
  }
}

TEST(Expander, DstLongerThan255IsAFault) {
  Bytes dst255(255, 'D'), dst256(256, 'D');
  EXPECT_NO_THROW(expand_message_xmd({}, dst255));
  EXPECT_NO_THROW(expand_message_xof({}, dst255));
  EXPECT_THROW(expand_message_xmd({}, dst256), std::logic_error);
  EXPECT_THROW(expand_message_xof({}, dst256), std::logic_error);
}

// The RFC's long-DST vectors hash the DST first; ours must not.
TEST(Expander, Rfc9380LongDstVectorIsAFault) {
  QUORV_LOAD_OR_SKIP(doc, "rfc9380/expand_message_xmd_SHA256_256.json");
  const std::string dst = doc["DST"].get<std::string>();
  ASSERT_GT(dst.size(), 255u);
  EXPECT_THROW(expand_message_xmd(as_bytes(std::string("abc")), as_bytes(dst), 32),
               std::logic_error);
}

TEST(Expander, HashToCurveRfc9380) {
  QUORV_LOAD_OR_SKIP(doc, "rfc9380/BLS12381G1_XMD_SHA-256_SSWU_RO_.json");
  const std::string dst = doc["dst"].get<std::string>();
  ASSERT_FALSE(doc["vectors"].empty());
  for (const auto& v : doc["vectors"]) {
    const std::string msg = v["msg"].get<std::string>();
    G1Point p = hash_to_curve_g1(Ciphersuite::Sha256, as_bytes(msg), as_bytes(dst));
    uint8_t xy[96];
    blst_p1_affine_serialize(xy, &p.p);
    EXPECT_EQ(hex(ByteView(xy, 48)), hex(unhex(v["P"]["x"]))) << msg;
    EXPECT_EQ(hex(ByteView(xy + 48, 48)), hex(unhex(v["P"]["y"]))) << msg;
    // The same as blst's own SHA-256 hash-to-curve.
    blst_p1 ref;
    blst_hash_to_g1(&ref, reinterpret_cast<const byte*>(msg.data()), msg.size(),
                    reinterpret_cast<const byte*>(dst.data()), dst.size(), nullptr, 0);
    EXPECT_EQ(G1Point::from(ref), p);
  }
}

TEST(Expander, HashToScalarAndI2osp) {
  EXPECT_EQ(hex(i2osp8(0)), "0000000000000000");
  EXPECT_EQ(hex(i2osp8(256)), "0000000000000100");
  EXPECT_EQ(hex(i2osp8(UINT64_MAX)), "ffffffffffffffff");
  // The same message maps differently in the two suites.
  Bytes m = {1, 2, 3};
  EXPECT_FALSE(map_message_to_scalar(Ciphersuite::Sha256, m) ==
               map_message_to_scalar(Ciphersuite::Shake256, m));
  EXPECT_EQ(select_ciphersuite("SHAKE-256"), Ciphersuite::Shake256);
  for (auto other : {"shake-256", "SHAKE256", "SHA-256", "", "SHAKE-256 "})
    EXPECT_EQ(select_ciphersuite(other), Ciphersuite::Sha256) << other;
  EXPECT_EQ(select_ciphersuite(std::nullopt), Ciphersuite::Sha256);
}

// Many messages are mapped in pieces over the pool: each lands at its own position, in
// both suites, below and above the size where the pool takes over.
TEST(Expander, ManyMessagesMapAsEachAlone) {
  for (auto suite : {Ciphersuite::Sha256, Ciphersuite::Shake256}) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{255}, size_t{256}, size_t{1001}}) {
      std::vector<Bytes> raw;
      for (size_t i = 0; i < n; ++i) {
        const std::string text = std::to_string(i);
        raw.emplace_back(text.begin(), text.end());
      }
      std::vector<ByteView> views(raw.begin(), raw.end());
      const std::vector<Scalar> many = map_messages_to_scalars(suite, views);
      ASSERT_EQ(many.size(), n);
      for (size_t i = 0; i < n; ++i)
        ASSERT_TRUE(many[i] == map_message_to_scalar(suite, raw[i])) << n << ", message " << i;
      const std::vector<Scalar> from_bytes = messages_to_scalars(suite, raw);
      ASSERT_EQ(from_bytes.size(), n);
      for (size_t i = 0; i < n; ++i) ASSERT_TRUE(from_bytes[i] == many[i]) << n << ", bytes " << i;
    }
  }
}

}  // namespace
}  // namespace quorv::bbs_ietf
