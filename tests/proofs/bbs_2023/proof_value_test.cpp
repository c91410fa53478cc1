/*
 * Checks the binary proof values from both sides: what the encoders write, down to sizes and
 * leading bytes, and what the decoders refuse, down to the error text. Hand-written hex passes
 * through `hex` and published documents through `proof_bytes`, and both end in the same decoders.
 * The refusals fall into layers, which the messages tell apart: the CBOR item itself, then the tag
 * and the kinds of its parts, then rules of the record such as order and repetition. Tests on
 * published vectors skip when their files are absent.
 */
#include "proofs/bbs_2023/proof_value.hpp"

#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "proofs/bbs_2023/cbor.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_2023 {
namespace {

using testing::read_json;
using testing::vectors_dir;

// Dereferences without a check, so the text must be valid hex; tables that space out their bytes
// strip the spaces first.
Bytes hex(std::string_view h) { return *codec::hex_decode(h); }

// The outer dereference assumes the text has the multibase form, the inner one that its base64url
// decodes. It suits only documents known to carry such a proof value.
Bytes proof_bytes(const json::Json& doc) {
  const std::string value = doc["proof"]["proofValue"].get<std::string>();
  return **from_multibase(value);
}

// Each byte field has its own fill value, so two fields swapped by an encoder or decoder would
// break the equality checks. The generated pointers `/p0`, `/p1` and so on are distinct, since a
// repeated pointer does not decode.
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
  // Must come before the first dereference below: when a file could not be read, this ends the
  // test as skipped.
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
  // No count means the five-item form, which is why the plain encoder is the right one for writing
  // the value back.
  EXPECT_FALSE(proof.commitment_count);
  EXPECT_EQ(to_multibase(encode_base_proof(proof)),
            (*signed_doc)["proof"]["proofValue"].get<std::string>());
}

TEST(ProofValue, RoundTripsAndLayouts) {
  const BaseProof base = sample_base(0);
  const Bytes plain = encode_base_proof(base);
  // 3 bytes of tag and 1 of array head, then 82, 34, 98 and 34 for the byte strings with their
  // two-byte heads, and 1 for the empty pointer array: 253.
  EXPECT_EQ(plain.size(), 253u);
  // `d95d02` is tag 23810, `85` an array of five, and `5850` the head of an 80-byte string, the
  // signature.
  EXPECT_EQ(codec::hex_encode(ByteView(plain).first(6)), "d95d02855850");
  EXPECT_EQ(*decode_base_proof(plain), base);

  const Bytes blind = encode_blind_base_proof(base, 3);
  EXPECT_EQ(blind.size(), 254u);
  // The blind form appends the count as a sixth item: `80` is the empty pointer array and `03` the
  // count, which makes it one byte longer than the plain form.
  EXPECT_EQ(codec::hex_encode(ByteView(blind).last(2)), "8003");
  EXPECT_EQ(decode_base_proof(blind)->commitment_count, std::optional<uint64_t>(3));
  // A six-item value is blind even with a count of 0.
  EXPECT_EQ(decode_base_proof(encode_blind_base_proof(base, 0))->commitment_count,
            std::optional<uint64_t>(0));

  DerivedProof derived;
  derived.bbs_proof.assign(336, 7);
  derived.label_map = {{"_:c14n0", "_:u" + std::string(43, 'A')}};
  derived.mandatory_indices = {1, 3};
  // Deliberately in falling order: selective indexes must come back as given, while the mandatory
  // ones above have to rise.
  derived.selective_indices = {70000, 0};
  // Covers both layouts. Without a header the array has four items (`84`), with one it has five
  // (`85`).
  for (auto header : {std::optional<Bytes>(), std::optional<Bytes>(Bytes{0x11, 0x33})}) {
    derived.presentation_header = header;
    const Bytes bytes = encode_derived_proof(derived);
    EXPECT_EQ(bytes[3], header ? 0x85 : 0x84);
    // `59` announces a two-byte length and `0150` is 336, the size of the proof bytes set above.
    EXPECT_EQ(codec::hex_encode(ByteView(bytes).subspan(4, 3)), "590150");
    EXPECT_EQ(*decode_derived_proof(bytes), derived);
  }
}

// Input and expected error for one refusal. Spaces in `hex` only group the bytes and are erased
// before decoding; some tables leave out of `message` a prefix that their loop adds.
struct Bad {
  const char* hex;
  const char* message;
};

TEST(ProofValue, MalformedValuesFailWithTheirMessage) {
  // In the short cases `40` is an empty byte string and `80` an empty array. So `d95d02 84
  // 40404040` is a base tag around four items, one too few, and in `d95d02 85 01 ...` the integer
  // 1 sits where the signature belongs.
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
  // The same checks for the derived record. For example `81f93c00` is an array holding the
  // half-precision float 1.0, which is refused as an index although its value is whole, and `8120`
  // holds the integer -1.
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
  // Empty input has its own message here, because the tag reader runs without decoding the rest of
  // the value.
  EXPECT_EQ(read_proof_value_tag({}).error().display(),
            "CBOR error: failed to read CBOR tag: unexpected end of input");
}

// Each record has one encoding, the one the encoders write: any other way of
// writing the same values is refused.
TEST(ProofValue, OtherEncodingsOfTheSameRecordAreRefused) {
  // These prefixes mark failures of the CBOR reader itself; the record rules further down fail
  // without them.
  const std::string base = "CBOR error: failed to decode base proof CBOR: ";
  const std::string derived = "CBOR error: failed to decode derived proof CBOR: ";
  // Each input spells values that a shorter or definite form could carry, or adds bytes after the
  // item. `9805`, for instance, is an array of five with the length in a second byte, where `85`
  // is enough.
  const Bad base_cases[] = {
      {"d95d02 85 40404040 80 00", "trailing bytes after the item: 1"},
      {"d95d02 85 40404040 80 8080", "trailing bytes after the item: 2"},
      // The signature in two chunks, the pointers as an indefinite array or text.
      {"d95d02 85 5f 4101 4102 ff 404040 80", "indefinite length not allowed for major type 2"},
      {"d95d02 85 40404040 9f ff", "indefinite length not allowed for major type 4"},
      {"d95d02 85 40404040 81 7f 612f ff", "indefinite length not allowed for major type 3"},
      // Heads longer than their values need, at each width.
      {"d95d02 9805 40404040 80", "head of 2 bytes for 5, longer than needed"},
      {"d95d02 85 5900ff 404040 80", "head of 3 bytes for 255, longer than needed"},
      {"da00005d02 85 40404040 80", "head of 5 bytes for 23810, longer than needed"},
      {"d95d02 86 40404040 80 1b00000000ffffffff",
       "head of 9 bytes for 4294967295, longer "
       "than needed"},
  };
  for (const auto& c : base_cases) {
    std::string h = c.hex;
    std::erase(h, ' ');
    auto r = decode_base_proof(hex(h));
    ASSERT_FALSE(r) << c.hex;
    EXPECT_EQ(r.error().display(), base + c.message) << c.hex;
  }
  // These are well-formed CBOR with shortest heads, so it is the record that is refused. In the
  // two label map cases the old labels run b, a and then a, a: falling and equal neighbours both
  // fail.
  const Bad record_cases[] = {
      {"d95d02 87 40404040 80 00 00", "base proof array too long: expected at most 6, got 7"},
      {"d95d02 85 40404040 83 6161 6162 6161", "pointer repeated in 'mandatory_pointers': a"},
      {"d95d03 86 40 80 80 80 4101 00", "derived proof array too long: expected at most 5, got 6"},
      {"d95d03 84 40 80 82 03 01 80", "indexes not strictly increasing in 'mandatory_indices'"},
      {"d95d03 84 40 80 82 01 01 80", "indexes not strictly increasing in 'mandatory_indices'"},
      {"d95d03 84 40 80 80 83 02 00 02", "index repeated in 'selective_indices'"},
      {"d95d03 84 40 82 82 6162 6178 82 6161 6179 80 80",
       "canonical labels not strictly increasing in label map"},
      {"d95d03 84 40 82 82 6161 6178 82 6161 6179 80 80",
       "canonical labels not strictly increasing in label map"},
      {"d95d03 85 40 80 80 80 40", "empty bytes for 'presentation_header'"},
  };
  for (const auto& c : record_cases) {
    std::string h = c.hex;
    std::erase(h, ' ');
    const Bytes bytes = hex(h);
    // Generic because the two decoders return different result types; both are reduced to one
    // string, so an input that wrongly decodes shows up as a plain mismatch.
    auto text = [](const auto& r) { return r ? std::string("decoded") : r.error().display(); };
    // With the spaces gone, the sixth hex digit is the last digit of the tag: `d95d02` goes to the
    // base decoder, `d95d03` to the derived one.
    const std::string got =
        h[5] == '2' ? text(decode_base_proof(bytes)) : text(decode_derived_proof(bytes));
    EXPECT_EQ(got, "CBOR error: " + std::string(c.message)) << c.hex;
  }
  // Selective indexes keep the order that pairs them with statements.
  EXPECT_EQ(decode_derived_proof(hex("d95d0384408080820200"))->selective_indices,
            (std::vector<uint64_t>{2, 0}));
  // Three empty arrays after empty proof bytes still decode: the decoder sets no minimum on labels
  // or indexes.
  EXPECT_EQ(decode_derived_proof(hex("d95d038440808080"))->selective_indices.size(), 0u);
}

// An empty value means the head must be refused. Each width is tried on both sides of its lower
// bound: `1817` puts 23 in two bytes though `17` holds it, while 24 is the first value that needs
// `1818`.
TEST(ProofValue, ShortestHeadsAtEachWidth) {
  const std::pair<const char*, std::optional<uint64_t>> heads[] = {
      {"17", 23},
      {"1817", std::nullopt},
      {"1818", 24},
      {"18ff", 255},
      {"1900ff", std::nullopt},
      {"190100", 256},
      {"1a0000ffff", std::nullopt},
      {"1a00010000", 65536},
      {"1b00000000ffffffff", std::nullopt},
      {"1b0000000100000000", 4294967296},
  };
  for (const auto& [h, value] : heads) {
    auto r = cbor::decode(hex(h));
    EXPECT_EQ(r ? std::optional<uint64_t>(r->number) : std::nullopt, value) << h;
  }
}

// The limit counts the tag as a level. One tag, 254 one-item arrays and the empty innermost array
// make 256.
TEST(ProofValue, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  Bytes at_limit = {0xd9, 0x5d, 0x02};
  at_limit.insert(at_limit.end(), 254, 0x81);
  at_limit.push_back(0x80);
  // Failing on the item count proves the nesting was accepted: the value was read in full, and its
  // outermost array has one item instead of five.
  EXPECT_EQ(decode_base_proof(at_limit).error().display(),
            "CBOR error: base proof array too short: expected 5, got 1");
  Bytes deep = {0xd9, 0x5d, 0x02};
  // One more array than above gives 257 levels, the first depth refused.
  deep.insert(deep.end(), 255, 0x81);
  deep.push_back(0x80);
  EXPECT_EQ(decode_base_proof(deep).error().display(),
            "CBOR error: failed to decode base proof CBOR: nesting deeper than 256 levels");
  // 100000 openings of indefinite-length arrays, none closed. Which rule stops it is left open; it
  // has to return an error.
  Bytes very_deep(100000, 0x9f);
  EXPECT_FALSE(decode_derived_proof(very_deep));
}

// There are two layers of result: an empty optional when the text lacks the `u` prefix, and inside
// it an error when the rest is not strict base64url. A lone `u` is valid and stands for no bytes.
TEST(ProofValue, MultibaseText) {
  EXPECT_FALSE(from_multibase(""));
  EXPECT_FALSE(from_multibase("zabc"));
  EXPECT_TRUE(from_multibase("u")->ok());
  // In turn: padding, a single character too short for a byte, a `+` from the other base64
  // alphabet, and `AB`, whose 12 bits leave four over that are not zero.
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
  // Tags of related proof forms. `read_proof_value_tag` reports them without judging, and it is
  // the decoders that insist on their own tag.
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
