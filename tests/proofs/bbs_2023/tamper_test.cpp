// What each verifier (base, derived, blind derived) answers for a signed
// credential changed after signing: its members, its proof node, or the bytes
// of its proof value. Only the credential and proof value as made verify.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixtures.hpp"
#include "proofs/bbs_2023/bbs_2023.hpp"
#include "proofs/bbs_2023/proof_value.hpp"
#include "schemes/bbs_ietf/keygen.hpp"
#include "schemes/bbs_ietf/octets.hpp"

namespace quorv::bbs_2023::tamper {
namespace {

using json::Json;
using testing::kPublicKey;
using testing::kSecretKey;
using testing::vector_session;

// A valid key that signed nothing.
const std::string kOtherPublicKey = codec::hex_encode(
    bbs_ietf::point_to_octets_g2(bbs_ietf::public_key_from_secret(bbs_ietf::Scalar::from_u64(7))));

// Order matters here: the repeated-pointer test compares this list with the pointers decoded from
// a stored proof, element by element.
const std::vector<std::string> kMandatory = {"/issuer", "/credentialSubject/engines/1"};

// Signs with fixed keys and a fixed creation time, so cases can name exact changes such as one
// second later. A failure is recorded with EXPECT, because ASSERT cannot return from a function
// that yields a value; the caller then goes on with a null document.
Json sign(const Json& document) {
  SignOptions o;
  o.document = document;
  o.secret_key = kSecretKey;
  o.public_key = kPublicKey;
  o.mandatory_pointers = kMandatory;
  o.created = "2024-01-01T00:00:00Z";
  auto r = create_base_proof(std::move(o), vector_session());
  EXPECT_TRUE(r) << r.error().display();
  return r ? *r : Json();
}

// Derives from a base proof, plain or blind. The header is hex text, and the blind factor is
// passed just for a proof signed over a holder's commitment, where it comes from the commitment
// step. As in sign, a failure is recorded and a null document returned.
Json derive(const Json& signed_doc, std::vector<std::string> selective,
            std::optional<std::string> header, std::optional<std::string> blind = std::nullopt) {
  DeriveOptions o;
  o.document = signed_doc;
  o.selective_pointers = std::move(selective);
  o.presentation_header = std::move(header);
  o.blind_factor = std::move(blind);
  auto r = create_derived_proof(std::move(o), vector_session());
  EXPECT_TRUE(r) << r.error().display();
  return r ? *r : Json();
}

// The verifier's answer as one text: "verified", "false: " and the reason,
// or "error: " and the error.
std::string outcome(const Json& document, const std::string& key,
                    const std::function<void(VerifyOptions&)>& adjust) {
  VerifyOptions o;
  o.document = document;
  o.public_key = key;
  // An empty function tests false and is skipped. The adjustment runs after the document and key
  // are set, so it can add expectations or override either of them.
  if (adjust) adjust(o);
  auto r = verify_bbs_2023_proof(std::move(o), vector_session());
  // A call that could not give an answer and a proof that was answered with no are different
  // results. The prefixes keep them apart, so a case also pins which of the two the verifier
  // chose.
  if (!r) return "error: " + r.error().display();
  if (r->verified) return "verified";
  return "false: " + r->error.value_or("");
}

Bytes proof_bytes(const Json& doc) {
  // The two dereferences unwrap both layers of the decoder's result without a check, so the
  // document must hold a proof value that decodes.
  return **from_multibase(doc["proof"]["proofValue"].get<std::string>());
}

// r, the order of the BLS12-381 groups, big-endian.
const Bytes kOrder =
    *codec::hex_decode("73eda753299d7d483339d80809a1d80553bda402fffe5bfeffffffff00000001");

// The 32-byte big-endian scalar at `at` plus r: the same number modulo r.
void add_order(Bytes& bytes, size_t at) {
  // Schoolbook addition from the last byte up. A last byte of 0xff plus the order's 0x01 gives
  // 0x100: 0x00 is stored and 1 is carried into the byte before. The carry out of the first byte
  // is dropped, which loses nothing for a scalar below r: the sum is below 2r, and 2r starts with
  // 0xe7, so it still fits in 32 bytes.
  unsigned carry = 0;
  // The test decrements after comparing, so the body sees 31 down to 0 and the unsigned index is
  // never used after wrapping.
  for (size_t i = 32; i-- > 0;) {
    const unsigned sum = bytes[at + i] + kOrder[i] + carry;
    bytes[at + i] = static_cast<uint8_t>(sum);
    carry = sum >> 8;
  }
}

void splice(Bytes& bytes, size_t at, size_t length, std::initializer_list<uint8_t> with) {
  // Replaces a run of bytes with one that may be longer or shorter, so offsets behind it shift.
  // The range must lie inside the buffer. The insert position is computed afresh because erasing
  // invalidates earlier iterators.
  bytes.erase(bytes.begin() + at, bytes.begin() + at + length);
  bytes.insert(bytes.begin() + at, with);
}

// One change and the exact answer it must give. An empty change leaves the document as it was,
// which suits cases that vary just the key or the verifier's options. The member order is part of
// the use: cases are written as brace lists, and the last two members may be left off.
struct Case {
  const char* name;
  std::function<void(Json&)> change;  // of the document with its proof
  std::string expected;
  std::string key = kPublicKey;
  std::function<void(VerifyOptions&)> adjust = {};
};

using Change = std::function<void(Json&)>;

// Applies a change to the raw CBOR, so a case can produce encodings that the encoder itself would
// not write. The change is captured by value because the returned function runs later, when the
// case list is walked.
Change on_bytes(std::function<void(Bytes&)> change) {
  return [change](Json& d) {
    Bytes bytes = proof_bytes(d);
    change(bytes);
    d["proof"]["proofValue"] = to_multibase(bytes);
  };
}

// Changes fields of the decoded proof and encodes it again, so the bytes stay well formed and the
// verifier's answer is about the field. The commitment count selects the encoder: a blind base
// proof must go back through the blind one to keep its count.
Change on_base(std::function<void(BaseProof&)> change) {
  return on_bytes([change](Bytes& bytes) {
    BaseProof p = *decode_base_proof(bytes);
    change(p);
    bytes =
        p.commitment_count ? encode_blind_base_proof(p, *p.commitment_count) : encode_base_proof(p);
  });
}

// The same round trip for a derived proof. Cases with repeated or unsorted entries rely on the
// encoder writing the vectors as they stand, so that the refusal comes from the verifier.
Change on_derived(std::function<void(DerivedProof&)> change) {
  return on_bytes([change](Bytes& bytes) {
    DerivedProof p = *decode_derived_proof(bytes);
    change(p);
    bytes = encode_derived_proof(p);
  });
}

// The change gets a reference to the proof node inside the document, so its edits land in the copy
// under test.
Change on_proof(std::function<void(Json&)> change) {
  return [change](Json& d) { change(d["proof"]); };
}

void run(const Json& document, const std::vector<Case>& cases) {
  // The untouched document must verify first; otherwise a refusal below would say nothing about
  // the change. ASSERT ends just this function, so the calling test carries on after it.
  ASSERT_EQ(outcome(document, kPublicKey, {}), "verified");
  for (const Case& c : cases) {
    // Each case starts from a new copy, so changes do not add up from one case to the next.
    Json changed = document;
    if (c.change) c.change(changed);
    EXPECT_EQ(outcome(changed, c.key, c.adjust), c.expected) << c.name;
  }
}

const char* const kSetError =
    "false: canonicalization failed: to_rdf failed: Invalid JSON-LD syntax; if an element has "
    "the property @set or @list, then it can have at most one other property that is @index: "
    "jsonld.SyntaxError";

// Proof members no signature covers, and content that JSON-LD processing
// refuses or no statement carries: the same false answer for every kind of
// proof, as for any other change, never a failed call.
std::vector<Case> document_cases() {
  // The reason ends with the names of the offending members, which the cases append.
  const std::string unsigned_members = "false: proof holds members no signature covers: ";
  std::vector<Case> cases;
  for (const char* member : {"expires", "domain", "challenge", "nonce", "id", "previousProof",
                             "@context", "undefinedTerm"}) {
    // The value is the same date text for each name, even for @context, so the refusal has to come
    // from the name and not from what the member holds. The name pointer is captured by value; it
    // points to a literal and outlives the loop.
    cases.push_back({member, on_proof([member](Json& p) { p[member] = "2030-01-01T00:00:00Z"; }),
                     unsigned_members + member});
  }
  // The reason lists both names in insertion order, joined by a comma. Sorting would put domain
  // before expires, so the expected text also shows that no sorting takes place.
  cases.push_back({"several members, in the node's order", on_proof([](Json& p) {
                     p["expires"] = "2030-01-01T00:00:00Z";
                     p["domain"] = "example.org";
                   }),
                   unsigned_members + "expires, domain"});
  // Here @context holds a real context URL instead of a date, and the answer is the same: a
  // plausible value does not excuse the member.
  cases.push_back({"context as the credentials context", on_proof([](Json& p) {
                     p["@context"] = "https://www.w3.org/2018/credentials/v1";
                   }),
                   unsigned_members + "@context"});
  // A set object may have no members beside it but @index, and the credential has many, so
  // expansion stops with a syntax error. The verifier reports that as a false answer, not as a
  // failed call.
  cases.push_back({"top-level @set",
                   [](Json& d) {
                     d["@set"] = {{"nationality", "X"}, {"http://ex.org/p", "v"}};
                   },
                   kSetError});
  // Expansion drops a list that is no property's value, before it could make the node a
  // list object; an empty one carries nothing.
  cases.push_back({"top-level @list", [](Json& d) { d["@list"] = Json::array({"x"}); },
                   "false: canonicalization failed: document holds content no statement "
                   "covers: /@list"});
  // A claim added under a term of its own, with a language tag no statement can carry.
  cases.push_back({"claim with an ill-formed language tag",
                   [](Json& d) {
                     // The context entry gives the term an IRI. Without a definition the member
                     // could be dropped as an unknown term, and the language tag would not be what
                     // the case tests.
                     d["@context"].push_back({{"nick", "http://ex.org/nick"}});
                     d["nick"] = {{"@value", "x"}, {"@language", "e"}};
                   },
                   "false: canonicalization failed: document holds content no statement "
                   "covers: /nick/@language"});
  // A context that fails to load is also folded into the false answer. The loader's own message
  // stays inside the reason, behind the prefixes of the steps it passed through.
  cases.push_back({"context the verifier cannot load",
                   [](Json& d) { d["@context"].push_back("https://schema.quorv.example/none"); },
                   "false: canonicalization failed: to_rdf failed: load document failed. "
                   "error: failed to load. error: Attempted to remote load context: "
                   "https://schema.quorv.example/none. Please add this schema to the local "
                   "cache.: jsonld.DocumentLoaderError"});
  // Together with the non-empty list above, this shows that the check goes by content and not by
  // the presence of the key. It is the one case in this list that still verifies.
  cases.push_back(
      {"top-level empty @list", [](Json& d) { d["@list"] = Json::array(); }, "verified"});
  // Below a property the list is not dropped as it is at the top level. The subject would become a
  // list object with other members beside it, which is the syntax error.
  cases.push_back({"@list in the subject",
                   [](Json& d) { d["credentialSubject"]["@list"] = Json::array({"x"}); },
                   kSetError});
  cases.push_back({"@set in the subject",
                   [](Json& d) {
                     d["credentialSubject"]["@set"] = {{"nationality", "X"}};
                   },
                   kSetError});
  // A type beside it makes no node of it: a set object takes no type.
  cases.push_back({"top-level @set beside one type",
                   [](Json& d) {
                     // Sets the type to a single string, so the case covers @set beside one type
                     // value in addition to the plain @set case.
                     d["type"] = "VerifiableCredential";
                     d["@set"] = {{"nationality", "X"}};
                   },
                   kSetError});
  return cases;
}

// Takes both lists by value and appends the second, keeping the order. Calls can be nested to join
// shared cases with those written out inside one test.
std::vector<Case> with(std::vector<Case> cases, std::vector<Case> more) {
  cases.insert(cases.end(), more.begin(), more.end());
  return cases;
}

// The base proof is checked directly against the whole document, so a change to a mandatory or a
// non-mandatory statement ends in the same signature failure. Changes to the proof value are
// mostly caught earlier, by the decoder or by comparing stored values, and so have reasons of
// their own.
TEST(Tamper, BaseProof) {
  const Json doc = testing::vessel_credential();
  const Json signed_doc = sign(doc);
  const std::string bbs_failed = "false: BBS signature verification failed";
  const std::string tag_error = "error: CBOR error: failed to read CBOR tag: ";
  // Offsets in d9 5d 02 85 | 58 50 signature | 58 20 header | 58 60 key | 58 20 hmac | 82 ...
  constexpr size_t kSignature = 4, kHeader = 86, kKey = 120, kPointers = 252;
  // Each offset is the one before plus a 2-byte head and the content: 4 + 2 + 80 = 86 for the
  // header, 86 + 2 + 32 = 120 for the key, 120 + 2 + 96 = 218 for the HMAC key, and 218 + 2 + 32 =
  // 252 for the pointers.
  run(signed_doc,
      with(document_cases(),
           {
               {"statement", [](Json& d) { d["credentialSubject"]["engines"][0]["year"] = 2000; },
                bbs_failed},
               // A pointer of the proof then names nothing in the document.
               {"mandatory member removed", [](Json& d) { d.erase("issuer"); },
                "false: invalid JSON Pointer: pointer '/issuer' does not resolve in document"},
               {"mandatory statement",
                [](Json& d) { d["issuer"] = "https://registry.example/other"; }, bbs_failed},
               {"added member", [](Json& d) { d["credentialSubject"]["extra"] = "x"; }, bbs_failed},
               {"created", on_proof([](Json& p) { p["created"] = "2024-01-01T00:00:01Z"; }),
                bbs_failed},
               {"created removed", on_proof([](Json& p) { json::swap_remove(p, "created"); }),
                bbs_failed},
               {"verification method",
                on_proof([](Json& p) { p["verificationMethod"] = "did:example:other#k"; }),
                bbs_failed},
               {"another key", {}, bbs_failed, kOtherPublicKey},
               {"HMAC key", on_base([](BaseProof& p) { p.hmac_key[0] ^= 1; }), bbs_failed},
               // One encoding: nothing after the item, definite lengths, shortest heads.
               {"one byte after the item", on_bytes([](Bytes& b) { b.push_back(0); }),
                tag_error + "trailing bytes after the item: 1"},
               {"100,000 bytes after the item",
                on_bytes([](Bytes& b) { b.insert(b.end(), 100000, 0xa5); }),
                tag_error + "trailing bytes after the item: 100000"},
               {"signature in chunks", on_bytes([](Bytes& b) {
                  // The closing break goes in first, behind the 82 bytes of head and signature.
                  // Inserting the opening byte first would move that end by one and put the break
                  // inside the signature.
                  b.insert(b.begin() + kSignature + 82, 0xff);
                  b.insert(b.begin() + kSignature, 0x5f);
                }),
                tag_error + "indefinite length not allowed for major type 2"},
               {"pointers of indefinite length", on_bytes([](Bytes& b) {
                  // Turns the two-element array head 0x82 into an indefinite one. The pointers are
                  // the last item, so their closing break can simply be appended to the buffer.
                  b[kPointers] = 0x9f;
                  b.push_back(0xff);
                }),
                tag_error + "indefinite length not allowed for major type 4"},
               {"signature length in 8 bytes", on_bytes([](Bytes& b) {
                  // Swaps the head 58 50 for one with an 8-byte length. Both say 80, so the
                  // content is unchanged and the length of the head is the sole ground for
                  // refusal.
                  splice(b, kSignature, 2, {0x5b, 0, 0, 0, 0, 0, 0, 0, 0x50});
                }),
                tag_error + "head of 9 bytes for 80, longer than needed"},
               {"item count in 2 bytes", on_bytes([](Bytes& b) {
                  // The byte at 3 is 0x85, an array of five. 0x98 followed by 5 gives the same
                  // count in two bytes.
                  splice(b, 3, 1, {0x98, 5});
                }),
                tag_error + "head of 2 bytes for 5, longer than needed"},
               {"tag in 5 bytes", on_bytes([](Bytes& b) {
                  // d9 5d 02 becomes da 00 00 5d 02, the same tag: 0x5d02 is 23810, the number in
                  // the reason.
                  splice(b, 0, 3, {0xda, 0, 0, 0x5d, 2});
                }),
                tag_error + "head of 5 bytes for 23810, longer than needed"},
               {"seventh item", on_bytes([](Bytes& b) {
                  // The count goes from five to seven and two zero integers are added to match it.
                  // Six items would still be allowed, since a commitment count may follow the
                  // pointers, so seven is the first length that is too long.
                  b[3] = 0x87;
                  b.insert(b.end(), {0x00, 0x00});
                }),
                "error: CBOR error: base proof array too long: expected at most 6, got 7"},
               // Stored values must be what verification computes or uses.
               {"stored header", on_base([](BaseProof& p) { p.bbs_header[31] ^= 1; }),
                "false: BBS header in the proof value differs from the signed header"},
               {"stored header of 64 bytes", on_base([](BaseProof& p) { p.bbs_header.resize(64); }),
                "false: BBS header in the proof value differs from the signed header"},
               {"stored public key", on_base([](BaseProof& p) { p.public_key[95] ^= 1; }),
                "false: public key in the proof value differs from the verification key"},
               // The pointers select the mandatory statements; a repeat selects nothing more.
               {"mandatory pointer repeated", on_base([](BaseProof& p) {
                  // The copy of the first pointer goes behind the second, so the two equal entries
                  // are not neighbours and a check of adjacent pairs would not find them.
                  p.mandatory_pointers.push_back(p.mandatory_pointers.front());
                }),
                "error: CBOR error: pointer repeated in 'mandatory_pointers': /issuer"},
               {"commitment count on a plain signature", on_bytes([](Bytes& b) {
                  // The count goes from five to six and the added item is the integer zero. This
                  // decodes, so the refusal is a false answer and not a CBOR error.
                  b[3] = 0x86;
                  b.push_back(0x00);
                }),
                "false: commitment count in a plain base proof"},
               {"e plus r", on_bytes([](Bytes& b) { add_order(b, kSignature + 2 + 48); }),
                "error: verification failed: invalid signature: deserialization error: invalid "
                "scalar bytes"},
               {"header byte, re-encoded", on_bytes([](Bytes& b) { b[kHeader + 2] ^= 1; }),
                "false: BBS header in the proof value differs from the signed header"},
               {"key byte, re-encoded", on_bytes([](Bytes& b) { b[kKey + 2 + 95] ^= 1; }),
                "false: public key in the proof value differs from the verification key"},
           }));
}

// A pointer the signer gives twice is stored once, so the proof verifies.
TEST(Tamper, RepeatedMandatoryPointerIsSignedOnce) {
  const Json doc = testing::vessel_credential();
  SignOptions o;
  o.document = doc;
  o.secret_key = kSecretKey;
  o.public_key = kPublicKey;
  // The repeat stands apart from its first occurrence, and sign cannot be used because it sets a
  // fixed list. The stored list must keep the first occurrence in its place, since the comparison
  // below is sensitive to order.
  o.mandatory_pointers = {"/issuer", "/credentialSubject/engines/1", "/issuer"};
  auto signed_doc = create_base_proof(std::move(o), vector_session());
  ASSERT_TRUE(signed_doc) << signed_doc.error().display();
  EXPECT_EQ(decode_base_proof(proof_bytes(*signed_doc))->mandatory_pointers, kMandatory);
  EXPECT_EQ(outcome(*signed_doc, kPublicKey, {}), "verified");
}

// The derived proof's own fields and bytes; `scalars` is where its first
// 32-byte scalar starts in the proof value and `count` how many there are.
std::vector<Case> derived_proof_cases(size_t scalars, size_t count) {
  // The cases shared by plain and blind derived proofs. They expect a proof derived with a
  // presentation header and with several entries in the label map and index lists; with fewer,
  // swaps and reversals would change nothing.
  const std::string proof_failed = "false: BBS proof verification failed";
  const std::string tag_error = "error: CBOR error: failed to read CBOR tag: ";
  std::vector<Case> cases = {
      {"disclosed value", [](Json& d) { d["credentialSubject"]["tenders"][0]["year"] = 1999; },
       proof_failed},
      {"mandatory value", [](Json& d) { d["issuer"] = "https://registry.example/other"; },
       proof_failed},
      {"mandatory nested value",
       [](Json& d) { d["credentialSubject"]["engines"][1]["year"] = 2024; }, proof_failed},
      {"created", on_proof([](Json& p) { p["created"] = "2024-01-02T00:00:00Z"; }), proof_failed},
      {"proof purpose", on_proof([](Json& p) { p["proofPurpose"] = "authentication"; }),
       "false: unexpected proof purpose: authentication"},
      {"verification method",
       on_proof([](Json& p) { p["verificationMethod"] = "did:example:other#k"; }), proof_failed},
      {"another key", {}, proof_failed, kOtherPublicKey},
      {"expected purpose differs",
       {},
       "false: unexpected proof purpose: assertionMethod",
       kPublicKey,
       [](VerifyOptions& o) { o.proof_purpose = "authentication"; }},
      {"expected method differs",
       {},
       "false: unexpected verification method: did:example:issuer#bbs-key",
       kPublicKey,
       [](VerifyOptions& o) { o.verification_method = "did:example:x#k"; }},
      {"label map literal", on_derived([](DerivedProof& p) {
         // Quoted literals replace the first pair of labels. The map decodes, and the answer is
         // that the map is invalid before the proof itself is judged.
         p.label_map[0] = {"\"Bob\"", "\"Alice\""};
       }),
       "false: invalid label map"},
      {"label map targets swapped",
       on_derived([](DerivedProof& p) { std::swap(p.label_map[0].second, p.label_map[1].second); }),
       proof_failed},
      // One encoding: indexes and labels in order and once, the exact items.
      // Selective indexes pair the reveal's statements with messages, in order.
      {"selective indices reversed", on_derived([](DerivedProof& p) {
         // Unlike the mandatory list, this one may decode out of order. The order then pairs
         // statements with the wrong messages, so the refusal comes from the proof check.
         std::reverse(p.selective_indices.begin(), p.selective_indices.end());
       }),
       proof_failed},
      {"selective index repeated",
       on_derived([](DerivedProof& p) { p.selective_indices.push_back(p.selective_indices[0]); }),
       "error: CBOR error: index repeated in 'selective_indices'"},
      {"mandatory indices reversed", on_derived([](DerivedProof& p) {
         std::reverse(p.mandatory_indices.begin(), p.mandatory_indices.end());
       }),
       "error: CBOR error: indexes not strictly increasing in 'mandatory_indices'"},
      {"mandatory index repeated", on_derived([](DerivedProof& p) {
         // Repeating the last index makes two equal neighbours, which breaks strict increase just
         // as a falling pair does.
         p.mandatory_indices.push_back(p.mandatory_indices.back());
       }),
       "error: CBOR error: indexes not strictly increasing in 'mandatory_indices'"},
      {"mandatory index moved to a disclosed statement", on_derived([](DerivedProof& p) {
         auto& m = p.mandatory_indices;
         // Finds the smallest index that is not mandatory. With {0, 2, 5} the search stops at 1,
         // the last entry becomes 1, and sorting gives {0, 1, 2}.
         uint64_t free = 0;
         while (std::find(m.begin(), m.end(), free) != m.end()) ++free;
         m.back() = free;
         // Without the sort the list would be refused for its order while decoding, and the proof
         // check would not be reached.
         std::sort(m.begin(), m.end());
       }),
       proof_failed},
      {"mandatory index past the statements",
       on_derived([](DerivedProof& p) { p.mandatory_indices.push_back(1000); }),
       "false: mandatory index 1000 out of range"},
      {"selective index past the messages",
       on_derived([](DerivedProof& p) { p.selective_indices.back() = 100000; }),
       "false: selective index 100000 out of range"},
      {"label map out of order",
       on_derived([](DerivedProof& p) { std::swap(p.label_map[0], p.label_map[1]); }),
       "error: CBOR error: canonical labels not strictly increasing in label map"},
      {"label map pair repeated",
       on_derived([](DerivedProof& p) { p.label_map.insert(p.label_map.begin(), p.label_map[0]); }),
       "error: CBOR error: canonical labels not strictly increasing in label map"},
      {"one byte after the item", on_bytes([](Bytes& b) { b.push_back(0); }),
       tag_error + "trailing bytes after the item: 1"},
      {"100,000 bytes after the item", on_bytes([](Bytes& b) { b.insert(b.end(), 100000, 0); }),
       tag_error + "trailing bytes after the item: 100000"},
      // d9 5d 03 8N | 59 LL LL bbs_proof ...
      {"proof bytes in chunks", on_bytes([](Bytes& b) {
         // Reads the 2-byte big-endian length behind the 0x59 head. For ten scalars the proof has
         // 144 + 320 = 464 bytes, stored as 01 d0. The content starts at 7, so the break goes at 7
         // plus that length, and before the opening byte is inserted so that the offset still
         // holds.
         const size_t length = size_t{b[5]} << 8 | b[6];
         b.insert(b.begin() + 7 + length, 0xff);
         b.insert(b.begin() + 4, 0x5f);
       }),
       tag_error + "indefinite length not allowed for major type 2"},
      {"proof length in 8 bytes", on_bytes([](Bytes& b) {
         // Just the 0x59 is replaced. The six zeros and the two length bytes already there make up
         // the 8-byte length, so the value stays the same.
         splice(b, 4, 1, {0x5b, 0, 0, 0, 0, 0, 0});
       }),
       tag_error + "head of 9 bytes for " + std::to_string(144 + 32 * count) +
           ", longer than needed"},
      {"sixth item", on_bytes([](Bytes& b) {
         // The presentation header is the fifth item already, so a single empty byte string makes
         // six.
         b[3] = 0x86;
         b.push_back(0x40);
       }),
       "error: CBOR error: derived proof array too long: expected at most 5, got 6"},
  };
  // Each scalar gets a case of its own, because a range check left out for one position would be
  // hidden if several were changed at once. The index is captured by value, as the change runs
  // after the loop has ended.
  for (size_t k = 0; k < count; ++k) {
    cases.push_back({"scalar plus r",
                     on_bytes([scalars, k](Bytes& b) { add_order(b, scalars + 32 * k); }),
                     "false: BBS proof verify error: deserialization error: invalid scalar bytes"});
  }
  return cases;
}

TEST(Tamper, DerivedProof) {
  const Json doc = testing::vessel_credential();
  // The header given here is what the header cases below change, remove or contradict.
  const Json derived =
      derive(sign(doc), {"/credentialSubject/tenders/0", "/credentialSubject/registration"}, "aa");
  const DerivedProof proof = *decode_derived_proof(proof_bytes(derived));
  // 7 bytes of heads, then Abar, Bbar and D before the scalars.
  const size_t scalars = 7 + 3 * 48;
  // What follows the three 48-byte points is a run of 32-byte scalars, so a proof of 464 bytes has
  // (464 - 144) / 32 = 10.
  const size_t count = (proof.bbs_proof.size() - 144) / 32;
  const std::string proof_failed = "false: BBS proof verification failed";
  run(derived,
      with(with(document_cases(), derived_proof_cases(scalars, count)),
           {
               // The last mandatory statement's index then lies past the statements.
               {"mandatory member removed", [](Json& d) { d.erase("issuer"); },
                "false: mandatory index 11 out of range"},
               {"presentation header changed",
                on_derived([](DerivedProof& p) { p.presentation_header = Bytes{0xab}; }),
                proof_failed},
               {"presentation header missing",
                on_derived([](DerivedProof& p) { p.presentation_header.reset(); }), proof_failed},
               {"presentation header empty",
                on_derived([](DerivedProof& p) { p.presentation_header = Bytes{}; }),
                "error: CBOR error: empty bytes for 'presentation_header'"},
               {"expected header differs",
                {},
                "false: presentation header mismatch",
                kPublicKey,
                [](VerifyOptions& o) { o.presentation_header = "bb"; }},
           }));
  // The verifier's expectations, when they match, change nothing.
  EXPECT_EQ(outcome(derived, kPublicKey,
                    [](VerifyOptions& o) {
                      // The proof was derived with the header in lower case. The match shows that
                      // hex digits compare without regard to case.
                      o.presentation_header = "AA";
                      o.verification_method = "did:example:issuer#bbs-key";
                    }),
            "verified");
}

// Runs the blind flow in its required order: the holder commits, the signer signs over that
// commitment, and the holder derives with the blind factor kept from the first step. The derived
// proof then has to answer the shared cases like a plain one.
TEST(Tamper, BlindDerivedProof) {
  const Json doc = testing::vessel_credential();
  HolderCommitOptions commit;
  commit.document = doc;
  commit.public_key = kPublicKey;
  // The holder and the signer get the same mandatory pointers, and the committed member is not
  // among them.
  commit.mandatory_pointers = kMandatory;
  commit.committed_pointers = {"/credentialSubject/registration"};
  auto held = create_holder_commitment(std::move(commit), vector_session());
  ASSERT_TRUE(held) << held.error().display();
  BlindSignOptions o;
  o.document = doc;
  o.secret_key = kSecretKey;
  o.public_key = kPublicKey;
  o.commitment = held->commitment;
  // The signer has to take over the holder's HMAC key together with the indices. The key shapes
  // the blank node labels and with them the order of the statements, so indices found under one
  // key do not fit another.
  o.hmac_key = held->hmac_key;
  o.committed_indices = held->committed_indices;
  o.mandatory_pointers = kMandatory;
  o.created = "2024-01-01T00:00:00Z";
  auto signed_doc = create_blind_base_proof(std::move(o), vector_session());
  ASSERT_TRUE(signed_doc) << signed_doc.error().display();
  // The committed registration is not among the selected pointers, so the proof has to account for
  // a committed message that it does not reveal.
  const Json derived =
      derive(*signed_doc, {"/credentialSubject/tenders/0", "/credentialSubject/engines/2"}, "aa",
             held->blind_factor);
  const DerivedProof proof = *decode_derived_proof(proof_bytes(derived));
  const size_t scalars = 7 + 3 * 48;
  // Counted from this proof and not taken over from the plain test, since the number of scalars
  // depends on how many messages stay hidden.
  const size_t count = (proof.bbs_proof.size() - 144) / 32;
  run(derived, with(document_cases(), derived_proof_cases(scalars, count)));
  // The blind base proof itself verifies only through a derived proof.
  EXPECT_EQ(outcome(*signed_doc, kPublicKey, {}), "false: BBS signature verification failed");
}

}  // namespace
}  // namespace quorv::bbs_2023::tamper
