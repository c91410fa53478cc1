// The public draft fixtures, each checking the building block it still applies to.
#include "fixture.hpp"

namespace quorv::bbs_ietf {
namespace {

using namespace testing;

const std::string kD02 = "draft-irtf-cfrg-bbs-signatures-02/";
const std::string kD05 = "draft-irtf-cfrg-bbs-signatures-05/";
const std::string kD06 = "draft-irtf-cfrg-bbs-signatures-06/";

class Fixtures : public ::testing::TestWithParam<Ciphersuite> {
 protected:
  Ciphersuite suite() const { return GetParam(); }
  std::string dir(const std::string& draft) const { return draft + folder(suite()) + "/"; }
  std::string api_id() const { return std::string(suite_id(suite())) + "H2G_HM2S_"; }

  // The drafts -03 and later prefix every DST with api_id and count generators in 8 octets.
  Profile draft_profile(Profile::ScalarInput order) const {
    Profile p = Profile::of(suite());
    p.dst_prefix = api_id();
    p.generator_counter_width = 8;
    p.scalar_input = order;
    return p;
  }

  std::vector<Scalar> draft_scalars(const json::Json& messages) const {
    std::vector<Scalar> out;
    std::string dst = api_id() + "MAP_MSG_TO_SCALAR_AS_HASH_";
    for (const auto& m : messages) out.push_back(hash_to_scalar(suite(), unhex(m), as_bytes(dst)));
    return out;
  }
};

// Draft-02's generator list is the scheme's own: Q_1 = Q1, H_1 = Q2, H_(j+1) = MsgGenerators[j-1].
TEST_P(Fixtures, Draft02GeneratorsAreOurs) {
  QUORV_LOAD_OR_SKIP(doc, dir(kD02) + "generators.json");
  std::vector<std::string> want{doc["Q2"].get<std::string>()};
  for (const auto& g : doc["MsgGenerators"]) want.push_back(g.get<std::string>());
  ASSERT_EQ(want.size(), 11u);
  Generators gens = create_generators(suite(), 11);
  EXPECT_EQ(hex(point_to_octets_g1(gens.q1)), doc["Q1"].get<std::string>());
  ASSERT_EQ(gens.h.size(), 11u);
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(hex(point_to_octets_g1(gens.h[i])), want[i]) << i;
  // A shorter call gives the prefix; L = 0 gives only Q_1.
  Generators few = create_generators(suite(), 3);
  EXPECT_TRUE(few.q1 == gens.q1);
  ASSERT_EQ(few.h.size(), 3u);
  EXPECT_TRUE(few.h[2] == gens.h[2]);
  EXPECT_TRUE(create_generators(suite(), 0).h.empty());
  for (const G1Point& h : gens.h) EXPECT_TRUE(blst_p1_affine_in_g1(&h.p));
}

// Draft-02's hash_to_scalar appended a counter octet 0x00; with it, the scheme's map and
// H2S DSTs give the draft's scalars.
TEST_P(Fixtures, Draft02MessageMapAndHashToScalar) {
  QUORV_LOAD_OR_SKIP(map, dir(kD02) + "MapMessageToScalarAsHash.json");
  EXPECT_EQ(as_text(unhex(map["dst"])),
            std::string(suite_id(suite())) + "MAP_MSG_TO_SCALAR_AS_HASH_");
  ASSERT_FALSE(map["cases"].empty());
  for (const auto& c : map["cases"]) {
    Bytes msg = unhex(c["message"]);
    Bytes padded = msg;
    padded.push_back(0x00);
    EXPECT_EQ(hex(scalar_to_octets(map_message_to_scalar(suite(), padded))),
              c["scalar"].get<std::string>());
    EXPECT_NE(hex(scalar_to_octets(map_message_to_scalar(suite(), msg))),
              c["scalar"].get<std::string>());
  }
  QUORV_LOAD_OR_SKIP(h2s, dir(kD02) + "h2s.json");
  Bytes dst = unhex(h2s["dst"]);
  EXPECT_EQ(as_text(dst), std::string(suite_id(suite())) + "H2S_");
  Bytes msg = unhex(h2s["message"]);
  msg.push_back(0x00);
  EXPECT_EQ(hex(scalar_to_octets(hash_to_scalar(suite(), msg, dst))),
            h2s["scalar"].get<std::string>());
}

TEST_P(Fixtures, Draft06HashToScalarWithExplicitDst) {
  QUORV_LOAD_OR_SKIP(h2s, dir(kD06) + "h2s.json");
  EXPECT_EQ(
      hex(scalar_to_octets(hash_to_scalar(suite(), unhex(h2s["message"]), unhex(h2s["dst"])))),
      h2s["scalar"].get<std::string>());
  QUORV_LOAD_OR_SKIP(map, dir(kD06) + "MapMessageToScalarAsHash.json");
  Bytes dst = unhex(map["dst"]);
  ASSERT_FALSE(map["cases"].empty());
  for (const auto& c : map["cases"])
    EXPECT_EQ(hex(scalar_to_octets(hash_to_scalar(suite(), unhex(c["message"]), dst))),
              c["scalar"].get<std::string>());
}

TEST_P(Fixtures, KeyPairsPublicKeyFromSecret) {
  std::vector<std::pair<std::string, std::string>> files = {{kD02 + "keyPair.json", "keyPair"}};
  files.emplace_back(dir(kD06) + "keypair.json", "keyPair");
  for (auto& [file, member] : files) {
    QUORV_LOAD_OR_SKIP(doc, file);
    const auto& kp = doc[member];
    Scalar sk = scalar_of(kp["secretKey"]);
    auto pk = octets_to_point_g2(unhex(kp["publicKey"]));
    ASSERT_TRUE(pk.ok()) << file;
    EXPECT_TRUE(public_key_from_secret(sk) == *pk) << file;
    EXPECT_EQ(hex(point_to_octets_g2(*pk)), kp["publicKey"].get<std::string>());
  }
}

// With the draft's DST prefix and an 8-octet counter the same chain gives draft-06's points.
TEST_P(Fixtures, Draft06GeneratorsThroughTheProfile) {
  QUORV_LOAD_OR_SKIP(doc, dir(kD06) + "generators.json");
  Profile p = draft_profile(Profile::ScalarInput::MessagesThenDomain);
  Generators gens = create_generators(p, doc["MsgGenerators"].size());
  EXPECT_EQ(hex(point_to_octets_g1(gens.q1)), doc["Q1"].get<std::string>());
  for (size_t i = 0; i < gens.h.size(); ++i)
    EXPECT_EQ(hex(point_to_octets_g1(gens.h[i])), doc["MsgGenerators"][i].get<std::string>());
  // The scheme's own profile (4-octet counter, bare suite id) gives other points.
  EXPECT_FALSE(create_generators(suite(), 1).q1 == gens.q1);
}

struct DraftSetup {
  Generators gens;
  G1Point p1;
};

DraftSetup injected(const json::Json& doc) {
  DraftSetup s;
  s.gens.q1 = g1_of(doc["Q1"]);
  for (const auto& g : doc["MsgGenerators"]) s.gens.h.push_back(g1_of(g));
  s.p1 = g1_of(doc["P1"]);
  return s;
}

// Domain layout and, with the draft's P1 and e order injected, the whole signature of draft-06.
TEST_P(Fixtures, Draft06SignaturesDomainAndFullSignature) {
  QUORV_LOAD_OR_SKIP(gdoc, dir(kD06) + "generators.json");
  DraftSetup setup = injected(gdoc);
  Profile p = draft_profile(Profile::ScalarInput::MessagesThenDomain);
  p.generators = &setup.gens;
  p.p1 = &setup.p1;
  int checked = 0;
  for (int n = 1; n <= 10; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "signature/signature%03d.json", n);
    auto doc_opt = load(dir(kD06) + name);
    if (!doc_opt) continue;
    const json::Json& doc = *doc_opt;
    const bool valid = doc["result"]["valid"].get<bool>();
    auto pk = octets_to_point_g2(unhex(doc["signerKeyPair"]["publicKey"]));
    ASSERT_TRUE(pk.ok());
    auto sig = octets_to_signature(unhex(doc["signature"]));
    ASSERT_TRUE(sig.ok()) << name;
    std::vector<Scalar> msgs = draft_scalars(doc["messages"]);
    Bytes header = unhex(doc["header"]);

    auto under_draft = verify(p, *pk, *sig, header, msgs);
    ASSERT_TRUE(under_draft.ok());
    EXPECT_EQ(*under_draft, valid) << name;
    // Under the scheme's own profile no draft signature verifies.
    auto ours = bbs_verify(suite(), *pk, *sig, header, msgs);
    ASSERT_TRUE(ours.ok());
    EXPECT_FALSE(*ours) << name;
    if (!valid) continue;

    Generators g = create_generators(p, msgs.size());
    Scalar domain = calculate_domain(p, point_to_octets_g2(*pk), msgs.size(), g, header);
    EXPECT_EQ(hex(scalar_to_octets(domain)), doc["trace"]["domain"].get<std::string>()) << name;
    Scalar sk = scalar_of(doc["signerKeyPair"]["secretKey"]);
    auto made = sign(p, sk, *pk, header, msgs);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(hex(signature_to_octets(*made)), doc["signature"].get<std::string>()) << name;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// Draft-05 hashed e over SK || domain || messages, the scheme's order.
TEST_P(Fixtures, Draft05SignatureScalarInputOrder) {
  QUORV_LOAD_OR_SKIP(map, dir(kD05) + "MapMessageToScalarAsHash.json");
  Bytes map_dst = unhex(map["dst"]);
  for (const char* name : {"signature001.json", "signature004.json", "signature010.json"}) {
    QUORV_LOAD_OR_SKIP(doc, dir(kD05) + "signature/" + name);
    std::vector<Scalar> msgs;
    for (const auto& m : doc["messages"])
      msgs.push_back(hash_to_scalar(suite(), unhex(m), map_dst));
    Scalar sk = scalar_of(doc["signerKeyPair"]["secretKey"]);
    Scalar domain = scalar_of(doc["trace"]["domain"]);
    Bytes sig = unhex(doc["signature"]);
    ASSERT_EQ(sig.size(), 80u);
    const std::string want = hex(ByteView(sig.data() + 48, 32));
    Profile p05 = draft_profile(Profile::ScalarInput::DomainThenMessages);
    EXPECT_EQ(hex(scalar_to_octets(signature_scalar(p05, sk, domain, msgs))), want) << name;
    Profile p06 = draft_profile(Profile::ScalarInput::MessagesThenDomain);
    EXPECT_NE(hex(scalar_to_octets(signature_scalar(p06, sk, domain, msgs))), want) << name;
  }
}

// Draft-06 proofs: challenge layout from the traces, proof generation reproduced byte for
// byte with the trace's random scalars injected, and verification under both profiles.
TEST_P(Fixtures, Draft06Proofs) {
  QUORV_LOAD_OR_SKIP(gdoc, dir(kD06) + "generators.json");
  DraftSetup setup = injected(gdoc);
  int reproduced = 0;
  for (int n = 1; n <= 15; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "proof/proof%03d.json", n);
    auto doc_opt = load(dir(kD06) + name);
    if (!doc_opt) continue;
    const json::Json& doc = *doc_opt;
    SCOPED_TRACE(name);
    Profile p = draft_profile(Profile::ScalarInput::MessagesThenDomain);
    p.generators = &setup.gens;
    p.p1 = &setup.p1;
    const bool valid = doc["result"]["valid"].get<bool>();
    auto pk = octets_to_point_g2(unhex(doc["signerPublicKey"]));
    ASSERT_TRUE(pk.ok());
    std::vector<Scalar> msgs = draft_scalars(doc["messages"]);
    std::vector<uint64_t> disclosed;
    std::vector<IndexedScalar> pairs;
    for (const auto& i : doc["disclosedIndexes"]) {
      uint64_t k = i.get<uint64_t>();
      disclosed.push_back(k);
      // Some invalid cases list fewer messages than they disclose.
      pairs.push_back({k, k < msgs.size() ? msgs[k] : Scalar()});
    }
    const uint64_t total = msgs.size();
    Bytes proof = unhex(doc["proof"]);
    Bytes header = unhex(doc["header"]);
    Bytes ph = unhex(doc["presentationHeader"]);

    auto draft = proof_verify(p, *pk, proof, header, ph, pairs, total);
    auto ours = bbs_proof_verify(suite(), *pk, proof, header, ph, pairs, total);
    // proof010 discloses index 4 twice, which is refused before the length is looked at;
    // proof012 is one response short.
    if (n == 10) {
      ASSERT_FALSE(ours.ok());
      EXPECT_EQ(ours.error().display(), "proof error: disclosed index 4 given more than once");
      continue;
    }
    if (n == 12) {
      ASSERT_FALSE(ours.ok());
      EXPECT_EQ(ours.error().kind, BbsIetfError::Kind::Proof);
      EXPECT_NE(ours.error().message.find("proof length mismatch: expected "), std::string::npos);
      continue;
    }
    ASSERT_TRUE(ours.ok()) << ours.error().display();
    EXPECT_FALSE(*ours);
    ASSERT_TRUE(draft.ok()) << draft.error().display();
    EXPECT_EQ(*draft, valid);
    if (!valid || !doc.contains("trace")) continue;

    const auto& tr = doc["trace"];
    EXPECT_EQ(hex(ByteView(proof.data(), 48)), tr["A_bar"].get<std::string>());
    Scalar challenge = calculate_challenge(p, g1_of(tr["A_bar"]), g1_of(tr["B_bar"]),
                                           g1_of(tr["D"]), g1_of(tr["T1"]), g1_of(tr["T2"]),
                                           disclosed, msgs, scalar_of(tr["domain"]), ph);
    EXPECT_EQ(hex(scalar_to_octets(challenge)), tr["challenge"].get<std::string>());
    EXPECT_EQ(hex(ByteView(proof.data() + proof.size() - 32, 32)),
              tr["challenge"].get<std::string>());

    const auto& rs = tr["random_scalars"];
    std::vector<Scalar> draws = {scalar_of(rs["r1"]), scalar_of(rs["r2"]), scalar_of(rs["e_tilde"]),
                                 scalar_of(rs["r1_tilde"]), scalar_of(rs["r3_tilde"])};
    for (const auto& m : rs["m_tilde_scalars"]) draws.push_back(scalar_of(m));
    size_t next = 0;
    p.random_scalar = [&]() { return draws.at(next++); };
    auto sig = octets_to_signature(unhex(doc["signature"]));
    ASSERT_TRUE(sig.ok());
    auto made = proof_gen(p, *pk, *sig, header, ph, msgs, disclosed, std::nullopt);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(hex(*made), doc["proof"].get<std::string>());
    EXPECT_EQ(next, draws.size());
    ++reproduced;
  }
  EXPECT_GT(reproduced, 0);
}

INSTANTIATE_TEST_SUITE_P(BothSuites, Fixtures,
                         ::testing::Values(Ciphersuite::Sha256, Ciphersuite::Shake256),
                         [](const auto& info) {
                           return info.param == Ciphersuite::Sha256 ? "Sha256" : "Shake256";
                         });

}  // namespace
}  // namespace quorv::bbs_ietf
