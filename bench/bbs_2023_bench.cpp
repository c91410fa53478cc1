// bbs-2023 on the typical credential (mandatory /issuer, two subject members
// disclosed), with the canonicalization and the BBS calls measured apart.

#include <benchmark/benchmark.h>

#include "bench_inputs.hpp"
#include "proofs/bbs_2023/bbs_2023.hpp"
#include "proofs/bbs_2023/canonicalize.hpp"
#include "proofs/bbs_2023/proof_config.hpp"
#include "proofs/bbs_2023/support.hpp"
#include "schemes/bbs_ietf/octets.hpp"
#include "schemes/bbs_ietf/proof.hpp"
#include "schemes/bbs_ietf/sign.hpp"

namespace {

using namespace quorv;
using namespace quorv::bbs_2023;

// Times bbs-2023 signing, deriving and verifying as whole calls, then the canonicalization and BBS
// calls inside them, then blind issuance, and last very wide credentials. The inputs come from
// lazily built statics that depend on one another: blind_fixture() and bbs_inputs() both call
// fixture(), which signs and derives once through the shared session(). Most benchmarks test a
// fixture's ok flag before their loop, which also builds the fixture outside the timing. The wide
// benchmarks need no credential file, because they generate their own document.
constexpr const char* kSecretKey =
    "66d36e118832af4c5e28b2dfe1b9577857e57b042a33e06bdea37b811ed09ee0";
// Has to be the public half of kSecretKey, or the signatures made here would not verify. Adjacent
// literals join into one string of 192 hex digits, the 96 bytes of a compressed G2 point.
constexpr const char* kPublicKey =
    "a4ef1afa3da575496f122b9b78b8c24761531a8a093206ae7c45b80759c168ba4f7a260f9c3367b6c019b4677841"
    "104b10665edbe70ba3ebe7d9cfbffbf71eb016f70abfbb163317f372697dc63efd21fc55764f63926a8f02eaea32"
    "5a2a888f";
// Shared by the plain and the blind derivations. The two committed members of commit_options are
// not in it, so the blind derivation does not ask to disclose them.
const std::vector<std::string> kSelective = {"/credentialSubject/givenName",
                                             "/credentialSubject/familyName"};

// One session for the whole process, so whatever it keeps is warm after the first use. The
// FreshSession benchmarks measure the same calls without that help.
const Session& session() {
  static const Session s;
  return s;
}

// The Sign benchmarks on the real credential call this inside their timed loops, so filling the
// options counts there. The fixed creation time keeps the input the same from run to run.
SignOptions sign_options(const json::Json& doc) {
  SignOptions o;
  o.document = doc;
  o.secret_key = kSecretKey;
  o.public_key = kPublicKey;
  o.mandatory_pointers = {"/issuer"};
  o.created = "2024-01-01T00:00:00Z";
  return o;
}

// Runs the chain once: read, sign, derive. A step that fails leaves ok false and the later
// documents null. Since ok is set only at the very end, a failed derivation also skips the
// benchmarks that need no more than the credential.
struct Fixture {
  json::Json credential = read_bench_json("credential.jsonld");
  json::Json signed_doc;
  json::Json derived;
  bool ok = false;
  Fixture() {
    if (credential.is_null()) return;
    auto s = create_base_proof(sign_options(credential), session());
    if (!s) return;
    signed_doc = *s;
    DeriveOptions d;
    d.document = signed_doc;
    d.selective_pointers = kSelective;
    auto r = create_derived_proof(d, session());
    if (!r) return;
    derived = *r;
    ok = true;
  }
};

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

void BM_Bbs2023Sign(benchmark::State& state) {
  if (!fixture().ok) return state.SkipWithError("bench input missing");
  for (auto _ : state) {
    benchmark::DoNotOptimize(create_base_proof(sign_options(fixture().credential), session()));
  }
}
BENCHMARK(BM_Bbs2023Sign)->Unit(benchmark::kMicrosecond);

void BM_Bbs2023Derive(benchmark::State& state) {
  if (!fixture().ok) return state.SkipWithError("bench input missing");
  for (auto _ : state) {
    // Built again in each pass because the call below moves from it.
    DeriveOptions d;
    d.document = fixture().signed_doc;
    d.selective_pointers = kSelective;
    benchmark::DoNotOptimize(create_derived_proof(std::move(d), session()));
  }
}
BENCHMARK(BM_Bbs2023Derive)->Unit(benchmark::kMicrosecond);

// Serves both the base and the derived proof, which go through the same verify call. Callers
// evaluate fixture() for the argument before the check here runs. If the fixture failed, doc is a
// null document and is never used.
void verify_bench(benchmark::State& state, const json::Json& doc) {
  if (!fixture().ok) return state.SkipWithError("bench input missing");
  for (auto _ : state) {
    VerifyOptions v;
    v.document = doc;
    v.public_key = kPublicKey;
    auto r = verify_bbs_2023_proof(std::move(v), session());
    // An error and a completed check that says no are different results, so both are tested. A
    // range-based benchmark loop does not stop by itself after SkipWithError, hence the return.
    if (!r || !r->verified) return state.SkipWithError("did not verify");
  }
}
void BM_Bbs2023VerifyBase(benchmark::State& state) { verify_bench(state, fixture().signed_doc); }
void BM_Bbs2023VerifyDerived(benchmark::State& state) { verify_bench(state, fixture().derived); }
BENCHMARK(BM_Bbs2023VerifyBase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bbs2023VerifyDerived)->Unit(benchmark::kMicrosecond);

// The same calls with a session of their own each, as a facade or host call
// makes: what they share is only the process-wide caches.
void BM_Bbs2023SignFreshSession(benchmark::State& state) {
  if (!fixture().ok) return state.SkipWithError("bench input missing");
  for (auto _ : state) {
    // Made inside the loop, so the session's construction is part of the time.
    Session own;
    benchmark::DoNotOptimize(create_base_proof(sign_options(fixture().credential), own));
  }
}
void BM_Bbs2023DeriveFreshSession(benchmark::State& state) {
  if (!fixture().ok) return state.SkipWithError("bench input missing");
  for (auto _ : state) {
    Session own;
    DeriveOptions d;
    d.document = fixture().signed_doc;
    d.selective_pointers = kSelective;
    benchmark::DoNotOptimize(create_derived_proof(std::move(d), own));
  }
}
void BM_Bbs2023VerifyDerivedFreshSession(benchmark::State& state) {
  if (!fixture().ok) return state.SkipWithError("bench input missing");
  for (auto _ : state) {
    Session own;
    VerifyOptions v;
    v.document = fixture().derived;
    v.public_key = kPublicKey;
    auto r = verify_bbs_2023_proof(std::move(v), own);
    if (!r || !r->verified) return state.SkipWithError("did not verify");
  }
}
BENCHMARK(BM_Bbs2023SignFreshSession)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bbs2023DeriveFreshSession)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bbs2023VerifyDerivedFreshSession)->Unit(benchmark::kMicrosecond);

// The share of canonicalization: the document with its identifiers for selecting.
void BM_Bbs2023Canonicalize(benchmark::State& state) {
  if (!fixture().ok) return state.SkipWithError("bench input missing");
  // A fixed key makes each pass do the same work. BbsInputs uses the same bytes, so this time
  // belongs to the canonical form from which its messages come.
  const Bytes key(32, 7);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CanonicalDocument::create(fixture().credential, key, session()));
  }
}
BENCHMARK(BM_Bbs2023Canonicalize)->Unit(benchmark::kMicrosecond);

// The BBS calls alone, over the credential's own messages.
struct BbsInputs {
  bbs_ietf::Scalar sk;
  bbs_ietf::G2Point pk;
  std::vector<bbs_ietf::Scalar> messages;
  std::array<uint8_t, 32> header{};
  BbsInputs() {
    sk = *bbs_ietf::octets_to_scalar(*codec::hex_decode(kSecretKey));
    pk = *bbs_ietf::octets_to_point_g2(*codec::hex_decode(kPublicKey));
    if (!fixture().ok) return;
    auto canonical = *CanonicalDocument::create(fixture().credential, Bytes(32, 7), session());
    auto mandatory = *canonical.select({"/issuer"}, session());
    // The statements are divided in two: those selected by the mandatory pointer go into the
    // header, and the rest become messages. With 20 lines of which 3 are mandatory, 17 are signed
    // as messages.
    auto split = split_mandatory_quads(canonical.lines(), mandatory);
    messages = message_scalars(split.non_mandatory);
    header = bbs_header({"m", "p", "c"}, split.mandatory);
  }
};

const BbsInputs& bbs_inputs() {
  static const BbsInputs b;
  return b;
}

void BM_Bbs2023BbsSignOnly(benchmark::State& state) {
  const auto& b = bbs_inputs();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        bbs_ietf::bbs_sign(bbs_ietf::Ciphersuite::Sha256, b.sk, b.pk, b.header, b.messages));
  }
  // Reported beside the time, so that results for credentials of different size can be set against
  // their message count.
  state.counters["messages"] = static_cast<double>(b.messages.size());
}
BENCHMARK(BM_Bbs2023BbsSignOnly)->Unit(benchmark::kMicrosecond);

void BM_Bbs2023BbsVerifyOnly(benchmark::State& state) {
  const auto& b = bbs_inputs();
  // Signed once before the loop; the signature has to come from the same header and messages that
  // are passed below.
  auto sig = *bbs_ietf::bbs_sign(bbs_ietf::Ciphersuite::Sha256, b.sk, b.pk, b.header, b.messages);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        bbs_ietf::bbs_verify(bbs_ietf::Ciphersuite::Sha256, b.pk, sig, b.header, b.messages));
  }
}
BENCHMARK(BM_Bbs2023BbsVerifyOnly)->Unit(benchmark::kMicrosecond);

void BM_Bbs2023BbsProofGenOnly(benchmark::State& state) {
  const auto& b = bbs_inputs();
  auto sig = *bbs_ietf::bbs_sign(bbs_ietf::Ciphersuite::Sha256, b.sk, b.pk, b.header, b.messages);
  // Positions in the message list, so at least three messages are needed. The others stay hidden,
  // and the cost of the proof grows with their number.
  const std::vector<uint64_t> disclosed = {0, 1, 2};
  for (auto _ : state) {
    benchmark::DoNotOptimize(bbs_ietf::bbs_proof_gen(bbs_ietf::Ciphersuite::Sha256, b.pk, sig,
                                                     b.header, {}, b.messages, disclosed));
  }
}
BENCHMARK(BM_Bbs2023BbsProofGenOnly)->Unit(benchmark::kMicrosecond);

// Blind issuance: the holder commits to two subject members, the issuer signs
// over the commitment, the holder derives with the blind as a hidden message.
HolderCommitOptions commit_options(const json::Json& doc) {
  HolderCommitOptions o;
  o.document = doc;
  o.public_key = kPublicKey;
  o.mandatory_pointers = {"/issuer"};
  o.committed_pointers = {"/credentialSubject/birthDate", "/credentialSubject/lprNumber"};
  return o;
}

// The issuer's side. It gets the commitment, the HMAC key and the committed indices out of one
// holder result, and these belong together: values from two different commitments must not be
// mixed. The blind factor is not passed on; it comes back only when the holder derives.
BlindSignOptions blind_sign_options(const json::Json& doc, const HolderCommitResult& c) {
  BlindSignOptions o;
  o.document = doc;
  o.secret_key = kSecretKey;
  o.public_key = kPublicKey;
  o.commitment = c.commitment;
  o.hmac_key = c.hmac_key;
  o.committed_indices = c.committed_indices;
  o.mandatory_pointers = {"/issuer"};
  o.created = "2024-01-01T00:00:00Z";
  return o;
}

struct BlindFixture {
  HolderCommitResult commitment;
  json::Json signed_doc;
  bool ok = false;
  // Commits first, then signs over that commitment. The result is stored whole because the later
  // derivation needs its blind factor together with this signed document.
  BlindFixture() {
    if (!fixture().ok) return;
    auto c = create_holder_commitment(commit_options(fixture().credential), session());
    if (!c) return;
    commitment = *c;
    auto s =
        create_blind_base_proof(blind_sign_options(fixture().credential, commitment), session());
    if (!s) return;
    signed_doc = *s;
    ok = true;
  }
};

const BlindFixture& blind_fixture() {
  static const BlindFixture f;
  return f;
}

void BM_Bbs2023HolderCommit(benchmark::State& state) {
  if (!blind_fixture().ok) return state.SkipWithError("blind issuance failed");
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        create_holder_commitment(commit_options(fixture().credential), session()));
  }
}
BENCHMARK(BM_Bbs2023HolderCommit)->Unit(benchmark::kMicrosecond);

// Signs over the one stored commitment in each pass, so the holder's work is not in this time.
void BM_Bbs2023BlindSign(benchmark::State& state) {
  if (!blind_fixture().ok) return state.SkipWithError("blind issuance failed");
  for (auto _ : state) {
    benchmark::DoNotOptimize(create_blind_base_proof(
        blind_sign_options(fixture().credential, blind_fixture().commitment), session()));
  }
}
BENCHMARK(BM_Bbs2023BlindSign)->Unit(benchmark::kMicrosecond);

// Times derivation and verification together, because the proof being verified is made anew in
// each pass. Take the plain derive and verify times together when comparing.
void BM_Bbs2023BlindDeriveVerify(benchmark::State& state) {
  if (!blind_fixture().ok) return state.SkipWithError("blind issuance failed");
  for (auto _ : state) {
    DeriveOptions d;
    d.document = blind_fixture().signed_doc;
    d.selective_pointers = kSelective;
    // Has to come from the commitment that signed_doc was issued over, since the signature covers
    // that blind as a hidden message.
    d.blind_factor = blind_fixture().commitment.blind_factor;
    auto derived = create_derived_proof(std::move(d), session());
    if (!derived) return state.SkipWithError("derive failed");
    VerifyOptions v;
    v.document = std::move(*derived);
    v.public_key = kPublicKey;
    auto r = verify_bbs_2023_proof(std::move(v), session());
    if (!r || !r->verified) return state.SkipWithError("did not verify");
  }
}
BENCHMARK(BM_Bbs2023BlindDeriveVerify)->Unit(benchmark::kMicrosecond);

// A wide credential: a subject of 20,000 members (about 900 KB with the
// pointers), every member committed, or every pointer naming the whole
// subject. Selection must stay linear in the document and the pointers.
json::Json wide_credential(int members) {
  json::Json subject = json::Json::object();
  subject["id"] = "did:example:holder";
  for (int i = 0; i < members; ++i) {
    // Pads the number to five digits: 42 becomes 100042, and without its first digit 00042, which
    // gives the member m00042. Names are distinct up to 100,000 members; one more would turn
    // 200000 into 00000 again.
    const std::string n = std::to_string(100000 + i).substr(1);
    subject["m" + n] = "v" + n;
  }
  json::Json doc = json::Json::object();
  // The @vocab entry gives the generated names an IRI. JSON-LD drops terms that no context
  // defines, so without it the members would yield no statements.
  doc["@context"] = json::Json::array(
      {"https://www.w3.org/2018/credentials/v1", {{"@vocab", "https://ex.org/v#"}}});
  doc["type"] = json::Json::array({"VerifiableCredential"});
  doc["issuer"] = "did:example:issuer";
  doc["issuanceDate"] = "2024-01-01T00:00:00Z";
  doc["credentialSubject"] = std::move(subject);
  return doc;
}

// Has to form names exactly as wide_credential does, or the pointers would miss their members.
// Index 42 gives /credentialSubject/m00042.
std::vector<std::string> member_pointers(int members) {
  std::vector<std::string> out;
  out.reserve(members);
  for (int i = 0; i < members; ++i) {
    out.push_back("/credentialSubject/m" + std::to_string(100000 + i).substr(1));
  }
  return out;
}

void BM_Bbs2023HolderCommitWide(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  // Filled once before the loop and not moved from, so the same options serve all passes.
  HolderCommitOptions o;
  o.document = wide_credential(members);
  o.public_key = kPublicKey;
  o.mandatory_pointers = {"/issuer"};
  o.committed_pointers = member_pointers(members);
  for (auto _ : state) {
    auto r = create_holder_commitment(o, session());
    if (!r) return state.SkipWithError(r.error().display().c_str());
  }
}
// The sizes are a factor of ten apart. Linear work takes about ten times as long on the larger
// one, while quadratic work would take about a hundred times as long.
BENCHMARK(BM_Bbs2023HolderCommitWide)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The commit's work outside the BBS calls: the wide credential canonicalized, then every
// member's pointer selected from it.
void BM_Bbs2023CanonicalizeWide(benchmark::State& state) {
  const json::Json doc = wide_credential(static_cast<int>(state.range(0)));
  const Bytes key(32, 7);
  for (auto _ : state) {
    auto r = CanonicalDocument::create(doc, key, session());
    if (!r) return state.SkipWithError(r.error().display().c_str());
  }
}
BENCHMARK(BM_Bbs2023CanonicalizeWide)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_Bbs2023SelectWide(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  // Canonicalized once before the loop and checked before use, so that only the selection is
  // timed.
  auto canonical = CanonicalDocument::create(wide_credential(members), Bytes(32, 7), session());
  if (!canonical) return state.SkipWithError(canonical.error().display().c_str());
  const std::vector<std::string> pointers = member_pointers(members);
  for (auto _ : state) {
    auto r = canonical->select(pointers, session());
    // The pointers name different members with one statement each, so a smaller result means that
    // some were lost. A larger one is fine, because the selection may also hold statements that
    // link to the subject.
    if (!r || r->size() < static_cast<size_t>(members))
      return state.SkipWithError("selection lost statements");
  }
}
BENCHMARK(BM_Bbs2023SelectWide)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Mandatory pointers that all name the whole subject: each copy of the
// subject used to be made once per pointer.
void BM_Bbs2023SignRepeatedPointers(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  SignOptions o = sign_options(wide_credential(members));
  // Replaces the /issuer pointer that sign_options set. With 20,000 members and as many pointers,
  // going through the subject once per pointer would mean 400 million member visits.
  o.mandatory_pointers.assign(members, "/credentialSubject");
  for (auto _ : state) {
    auto r = create_base_proof(o, session());
    if (!r) return state.SkipWithError(r.error().display().c_str());
  }
}
BENCHMARK(BM_Bbs2023SignRepeatedPointers)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
