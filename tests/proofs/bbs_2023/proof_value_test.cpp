#include "proofs/bbs_2023/proof_value.hpp"

#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_2023 {
namespace {

using testing::read_json;
using testing::vectors_dir;

Bytes hex(std::string_view h) { return *codec::hex_decode(h); }

Bytes proof_bytes(const json::Json& doc) {
  const std::string value = doc["proof"]["proofValue"].get<std::string>();
  return **from_multibase(value);
}

BaseProof sample_base(size_t pointers) {
  BaseProof p;
  p.signature.assign(80, 1);
  p.bbs_header.assign(32, 2);
  p.public_key.assign(96, 3);
  p.hmac_key.assign(32, 4);
  for (size_t i = 0; i < pointers; ++i) p.mandatory_pointers.push_back("/p" + std::to_string(i));
  return p;
}

TEST(ProofValue, PublishedBaseProofDecodesAndReencodesByteForByte) {
  auto signed_doc = read_json(vectors_dir() / "addSignedSDBase.json");
  auto keys = read_json(vectors_dir() / "BBSKeyMaterial.json");
  auto raw = read_json(vectors_dir() / "addRawBaseSignatureInfo.json");
  auto pointers = read_json(vectors_dir() / "windMandatory.json");
  QUORV_REQUIRE_VECTORS(signed_doc && keys && raw && pointers);

  const Bytes bytes = proof_bytes(*signed_doc);
  EXPECT_EQ(bytes.size(), 414u);
  EXPECT_EQ(*read_proof_value_tag(bytes), kBaseProofTag);
  BaseProof proof = *decode_base_proof(bytes);
  EXPECT_EQ(codec::hex_encode(proof.signature), (*raw)["bbsSignature"].get<std::string>());
  EXPECT_EQ(codec::hex_encode(proof.public_key), (*keys)["publicKeyHex"].get<std::string>());
  EXPECT_EQ(proof.hmac_key, hex((*keys)["hmacKeyString"].get<std::string>()));
  EXPECT_EQ(proof.mandatory_pointers, pointers->get<std::vector<std::string>>());
  EXPECT_EQ(proof.bbs_header.size(), 64u);
  EXPECT_FALSE(proof.commitment_count);
  EXPECT_EQ(to_multibase(encode_base_proof(proof)),
            (*signed_doc)["proof"]["proofValue"].get<std::string>());
}

TEST(ProofValue, RoundTripsAndLayouts) {
  const BaseProof base = sample_base(0);
  const Bytes plain = encode_base_proof(base);
  EXPECT_EQ(plain.size(), 253u);
  EXPECT_EQ(codec::hex_encode(ByteView(plain).first(6)), "d95d02855850");
  EXPECT_EQ(*decode_base_proof(plain), base);

  const Bytes blind = encode_blind_base_proof(base, 3);
  EXPECT_EQ(blind.size(), 254u);
  EXPECT_EQ(codec::hex_encode(ByteView(blind).last(2)), "8003");
  EXPECT_EQ(decode_base_proof(blind)->commitment_count, std::optional<uint64_t>(3));
  // A six-item value is blind even with a count of 0.
  EXPECT_EQ(decode_base_proof(encode_blind_base_proof(base, 0))->commitment_count,
            std::optional<uint64_t>(0));

  DerivedProof derived;
  derived.bbs_proof.assign(336, 7);
  derived.label_map = {{"_:c14n0", "_:u" + std::string(43, 'A')}};
  derived.mandatory_indices = {3, 3, 1};
  derived.selective_indices = {0, 70000};
  for (auto header : {std::optional<Bytes>(), std::optional<Bytes>(Bytes{}),
                      std::optional<Bytes>(Bytes{0x11, 0x33})}) {
    derived.presentation_header = header;
    const Bytes bytes = encode_derived_proof(derived);
    EXPECT_EQ(bytes[3], header ? 0x85 : 0x84);
    EXPECT_EQ(codec::hex_encode(ByteView(bytes).subspan(4, 3)), "590150");
    EXPECT_EQ(*decode_derived_proof(bytes), derived);
  }
}

TEST(ProofValue, LiberalEncodingsDecodeToTheSameRecord) {
  // Indefinite-length pointer array, a signature in two chunks, trailing garbage.
  BaseProof base = sample_base(2);
  Bytes bytes = {0xd9, 0x5d, 0x02, 0x85, 0x5f, 0x58, 0x28};
  bytes.insert(bytes.end(), 40, 1);
  bytes.insert(bytes.end(), {0x58, 0x28});
  bytes.insert(bytes.end(), 40, 1);
  bytes.push_back(0xff);
  for (const Bytes* field : {&base.bbs_header, &base.public_key, &base.hmac_key}) {
    Bytes one;
    one.push_back(0x58);
    one.push_back(static_cast<uint8_t>(field->size()));
    one.insert(one.end(), field->begin(), field->end());
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  bytes.insert(bytes.end(), {0x9f, 0x63, '/', 'p', '0', 0x63, '/', 'p', '1', 0xff, 0x00, 0x17});
  EXPECT_EQ(*decode_base_proof(bytes), base);
}

struct Bad {
  const char* hex;
  const char* message;
};

TEST(ProofValue, MalformedValuesFailWithTheirMessage) {
  const Bad base_cases[] = {
      {"", "CBOR error: failed to decode base proof CBOR: unexpected end of input"},
      {"01", "CBOR error: expected CBOR tag"},
      {"d95d0380", "CBOR error: expected base proof tag 23810, got 23811"},
      {"d95d02a0", "CBOR error: expected array inside base proof tag"},
      {"d95d028440404040", "CBOR error: base proof array too short: expected 5, got 4"},
      {"d95d02850140404080", "CBOR error: expected bytes for 'signature'"},
      {"d95d028540404040a0", "CBOR error: expected array for 'mandatory_pointers'"},
      {"d95d02854040404081 01", "CBOR error: expected text in 'mandatory_pointers' array"},
      {"d95d0286404040408020", "CBOR error: negative value for 'commitment_count'"},
      {"d95d028640404040804161", "CBOR error: expected integer for 'commitment_count'"},
      // 2^32 items declared in a few bytes.
      {"d95d029affffffff00",
       "CBOR error: failed to decode base proof CBOR: declared length 4294967295 exceeds the "
       "input"},
      {"d95d02855a7fffffff",
       "CBOR error: failed to decode base proof CBOR: declared length "
       "2147483647 exceeds the input"},
      {"d95d02ff", "CBOR error: failed to decode base proof CBOR: unexpected break"},
      {"d95d02854040404081 62c328",
       "CBOR error: failed to decode base proof CBOR: invalid UTF-8 in text string"},
  };
  for (const auto& c : base_cases) {
    std::string h = c.hex;
    std::erase(h, ' ');
    auto r = decode_base_proof(hex(h));
    ASSERT_FALSE(r) << c.hex;
    EXPECT_EQ(r.error().display(), c.message) << c.hex;
  }
  const Bad derived_cases[] = {
      {"d95d0280", "CBOR error: expected derived proof tag 23811, got 23810"},
      {"d95d0383408080", "CBOR error: derived proof array too short: expected >= 4, got 3"},
      {"d95d038440a08080", "CBOR error: expected array for label_map"},
      {"d95d03844081836161616261638080", "CBOR error: expected [old, new] pair in label map"},
      {"d95d038440818261610580 80", "CBOR error: expected text in label map pair"},
      {"d95d0384408080 8120", "CBOR error: negative index in 'selective_indices'"},
      {"d95d0384408080 81f93c00", "CBOR error: expected integer in 'selective_indices' array"},
      {"d95d0384408081 6161 80", "CBOR error: expected integer in 'mandatory_indices' array"},
      {"d95d0385408080800a", "CBOR error: expected bytes for 'presentation_header'"},
  };
  for (const auto& c : derived_cases) {
    std::string h = c.hex;
    std::erase(h, ' ');
    auto r = decode_derived_proof(hex(h));
    ASSERT_FALSE(r) << c.hex;
    EXPECT_EQ(r.error().display(), c.message) << c.hex;
  }
  EXPECT_EQ(read_proof_value_tag({}).error().display(),
            "CBOR error: failed to read CBOR tag: unexpected end of input");
}

TEST(ProofValue, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  Bytes at_limit = {0xd9, 0x5d, 0x02};
  at_limit.insert(at_limit.end(), 254, 0x81);
  at_limit.push_back(0x80);
  EXPECT_EQ(decode_base_proof(at_limit).error().display(),
            "CBOR error: base proof array too short: expected 5, got 1");
  Bytes deep = {0xd9, 0x5d, 0x02};
  deep.insert(deep.end(), 255, 0x81);
  deep.push_back(0x80);
  EXPECT_EQ(decode_base_proof(deep).error().display(),
            "CBOR error: failed to decode base proof CBOR: nesting deeper than 256 levels");
  Bytes very_deep(100000, 0x9f);
  EXPECT_FALSE(decode_derived_proof(very_deep));
}

TEST(ProofValue, MultibaseText) {
  EXPECT_FALSE(from_multibase(""));
  EXPECT_FALSE(from_multibase("zabc"));
  EXPECT_TRUE(from_multibase("u")->ok());
  for (const char* bad : {"uAA==", "uA", "uA+B", "uAB"}) {
    auto r = *from_multibase(bad);
    ASSERT_FALSE(r) << bad;
    EXPECT_EQ(r.error().display().rfind("invalid proofValue: base64url decode: ", 0), 0u) << bad;
  }
}

TEST(ProofValue, PublishedValuesOfOtherFormsAreRefused) {
  auto derived = read_json(vectors_dir() / "derivedRevealDocument.json");
  QUORV_REQUIRE_VECTORS(derived);
  // Its label map is a CBOR map of integers.
  EXPECT_EQ(decode_derived_proof(proof_bytes(*derived)).error().display(),
            "CBOR error: expected array for label_map");
  const std::pair<const char*, uint64_t> others[] = {
      {"HolderBinding/addSignedSDBase.json", 23812},
      {"HolderBinding/derivedRevealDocument.json", 23813},
      {"Pseudonym/addSignedSDBase.json", 23816},
      {"Pseudonym/derivedRevealDocument.json", 23817},
      {"PseudonymHB/addSignedSDBase.json", 23816},
      {"PseudonymHB/derivedRevealDocument.json", 23817},
  };
  for (const auto& [file, tag] : others) {
    auto doc = read_json(vectors_dir() / file);
    ASSERT_TRUE(doc) << file;
    EXPECT_EQ(*read_proof_value_tag(proof_bytes(*doc)), tag) << file;
  }
  auto holder = read_json(vectors_dir() / "HolderBinding/addSignedSDBase.json");
  EXPECT_EQ(decode_base_proof(proof_bytes(*holder)).error().display(),
            "CBOR error: expected base proof tag 23810, got 23812");
}

}  // namespace
}  // namespace quorv::bbs_2023
