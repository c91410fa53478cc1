// BbsBlsSignature2020 on the typical credential, one thread unless said: the
// whole operations, their canonicalization/framing and BBS+ halves, and the bare
// blst work under the BBS+ half (hash to G1 per generator, MSM, pairings).
// Second argument of the threaded ones: 1 = one thread, 0 = the machine's threads.
#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <memory>

#include "bench_inputs.hpp"
#include "proofs/bbs_2020/statements.hpp"
#include "proofs/framework/drivers.hpp"
#include "proofs/framework/jsonld_services.hpp"
#include "proofs/framework/proof_node.hpp"
#include "schemes/bbs_plus/hash_to_g1.hpp"
#include "schemes/bbs_plus/proof.hpp"

namespace {

using namespace quorv;
using namespace quorv::bbs_signatures;
namespace sig = quorv::jsonld::signatures;

// Times BbsBlsSignature2020 in layers, so that the cost of signing, deriving or verifying can be
// split into its JSON-LD share and its BBS+ share. One static Setup signs and derives a credential
// once, and the benchmarks that need inputs read them from it. NEED_SETUP has to come first in
// those, because it defines s and leaves early when the inputs could not be made. The thread cap
// returned here holds only while its object lives, so callers keep it in a local across the timed
// loop; a null pointer means no cap.
std::unique_ptr<tbb::global_control> threads(int one) {
  if (!one) return nullptr;
  return std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, 1);
}

// The controller's DID plus a fragment. Both strings are also keys of the document map in Setup,
// so a change to one has to be made in the other too.
constexpr const char* kKeyId = "did:example:issuer7f3a21#key-1";
constexpr const char* kController = "did:example:issuer7f3a21";

// Keeps the results of one signing and one derivation at both levels: whole JSON-LD documents for
// the Ld benchmarks, and statements, signature and proof bytes for the Bbs ones. Both levels
// describe the same credential and key, so their times can be compared. An ok of false means that
// the credential could not be read or signed.
struct Setup {
  BlsKeyPair keys;
  document_loader::DocumentMap documents;
  json::Json credential, frame, signed_doc, derived;
  std::vector<std::string> statements;  // proof then document statements
  std::vector<std::string> shown;       // what the derived proof reveals
  std::vector<uint64_t> revealed;
  Bytes signature, proof, nonce = Bytes(50, 3);
  bool ok = false;

  Setup() {
    credential = read_bench_json("credential.jsonld");
    if (credential.is_null()) return;
    // The fixed seed gives the same key pair on each run. The temporary seed lives until the end
    // of this statement, which is long enough for the view on it.
    keys = generate_bls12381_g2_key_pair(ByteView(Bytes(32, 5))).value();
    json::Json key = {{"@context", "https://w3id.org/security/v2"},
                      {"id", kKeyId},
                      {"type", "Bls12381G2Key2020"},
                      {"controller", kController},
                      {"publicKeyBase58", codec::base58_encode(*keys.public_key)}};
    // The controller has to list the key under assertionMethod, since the assertion purpose
    // accepts a key only if its controller names it there.
    json::Json did = {{"@context", "https://www.w3.org/ns/did/v1"},
                      {"id", kController},
                      {"assertionMethod", json::Json::array({kKeyId})}};
    documents[kKeyId] = key;
    documents[kController] = did;
    // Half of the subject: its type and four of its names.
    frame = {{"@context", credential["@context"]},
             {"type", credential["type"]},
             {"credentialSubject",
              {{"@explicit", true},
               {"type", credential["credentialSubject"]["type"]},
               {"givenName", json::Json::object()},
               {"familyName", json::Json::object()},
               {"gender", json::Json::object()},
               {"birthCountry", json::Json::object()},
               {"birthDate", json::Json::object()}}}};
    jsonld::Session session(documents);
    sig::Bls12381G2KeyPair pair =
        sig::key_pair_from_options(sig::KeyPairOptions{kKeyId, kController,
                                                       codec::base58_encode(*keys.secret_key),
                                                       codec::base58_encode(*keys.public_key)})
            .value();
    sig::BbsBlsSignature2020 suite(pair, std::nullopt, std::nullopt);
    auto s = sig::sign(credential, suite, sig::ProofPurpose::assertion_method(), session);
    if (!s) return;
    signed_doc = *s;
    // Without JSON-LD framing in the build the derivation benchmarks report an error.
    auto d = sig::derive_signature_proof(signed_doc, frame, nonce, session);
    // A failed derivation leaves derived null but does not stop the setup. The benchmarks that
    // need framing test for null themselves, and the others still run.
    if (d) derived = *d;
    auto split = sig::split_proofs(signed_doc);
    // The document was signed once, so its proof is at index 0. These are the statements that the
    // signature read below covers, in the order in which they were signed.
    statements = *sig::BbsBlsSignature2020::make_default().create_verify_data(
        split.document, split.proofs[0], session);
    signature = codec::base64_decode(split.proofs[0]["proofValue"].get<std::string>()).value();
    // Half of the statements shown, for the byte-level proof benchmarks.
    const uint64_t count = statements.size();
    // Takes the even indices, so five statements reveal 0, 2 and 4, and an odd count shows one
    // more than it hides. The index and the text are pushed together, which keeps revealed and
    // shown in the same order.
    for (uint64_t i = 0; i < count; i += 2) {
      revealed.push_back(i);
      shown.push_back(statements[i]);
    }
    // The proof is bound to this nonce, so BbsVerifyProof has to pass the same one.
    proof = *bls_create_proof(*keys.public_key, signature, message_views(statements), revealed,
                              ByteView(nonce));
    ok = true;
  }
};

// The static is built on the first call, which NEED_SETUP makes before the timed loop and before a
// benchmark caps its threads. The preparation is therefore neither measured nor limited to one
// thread.
const Setup& setup() {
  static const Setup s;
  return s;
}

// Not wrapped in a block, because s has to stay visible to the code after it. It contains a
// return, so it fits only functions that return void.
#define NEED_SETUP(state)                                               \
  const Setup& s = setup();                                             \
  if (!s.ok) {                                                          \
    state.SkipWithError("bench inputs or key documents not available"); \
    return;                                                             \
  }

// The key pair is decoded once outside the loop. The session and the suite are made anew in each
// pass, so their construction counts, and nothing that a session keeps carries over to the next
// pass.
void LdSign(benchmark::State& state) {
  NEED_SETUP(state);
  auto tc = threads(state.range(0));
  sig::Bls12381G2KeyPair pair =
      sig::key_pair_from_options(sig::KeyPairOptions{kKeyId, kController,
                                                     codec::base58_encode(*s.keys.secret_key),
                                                     codec::base58_encode(*s.keys.public_key)})
          .value();
  for (auto _ : state) {
    jsonld::Session session(s.documents);
    sig::BbsBlsSignature2020 suite(pair, std::nullopt, std::nullopt);
    benchmark::DoNotOptimize(
        sig::sign(s.credential, suite, sig::ProofPurpose::assertion_method(), session));
  }
}

void LdDerive(benchmark::State& state) {
  NEED_SETUP(state);
  if (s.derived.is_null()) return state.SkipWithError("no JSON-LD framing in this build");
  auto tc = threads(state.range(0));
  for (auto _ : state) {
    jsonld::Session session(s.documents);
    benchmark::DoNotOptimize(sig::derive_signature_proof(s.signed_doc, s.frame, s.nonce, session));
  }
}

// The same verify function takes the fully signed document here and the derived one in
// LdVerifyDerived, so the two times differ by document and proof kind.
void LdVerifySignature(benchmark::State& state) {
  NEED_SETUP(state);
  auto tc = threads(state.range(0));
  for (auto _ : state) {
    jsonld::Session session(s.documents);
    benchmark::DoNotOptimize(
        sig::verify_derived_proofs(s.signed_doc, sig::ProofPurpose::assertion_method(), session));
  }
}

void LdVerifyDerived(benchmark::State& state) {
  NEED_SETUP(state);
  if (s.derived.is_null()) return state.SkipWithError("no JSON-LD framing in this build");
  auto tc = threads(state.range(0));
  for (auto _ : state) {
    jsonld::Session session(s.documents);
    benchmark::DoNotOptimize(
        sig::verify_derived_proofs(s.derived, sig::ProofPurpose::assertion_method(), session));
  }
}

// The JSON-LD halves: the statements of a signed document, and the derivation's
// from-RDF and framing.
void Statements(benchmark::State& state) {
  NEED_SETUP(state);
  auto split = sig::split_proofs(s.signed_doc);
  for (auto _ : state) {
    jsonld::Session session(s.documents);
    benchmark::DoNotOptimize(sig::BbsBlsSignature2020::make_default().create_verify_data(
        split.document, split.proofs[0], session));
  }
}

// The document's statements are computed again inside the loop, so this time also contains part of
// what Statements measures.
void Framing(benchmark::State& state) {
  NEED_SETUP(state);
  if (s.derived.is_null()) return state.SkipWithError("no JSON-LD framing in this build");
  auto split = sig::split_proofs(s.signed_doc);
  for (auto _ : state) {
    jsonld::Session session(s.documents);
    auto d = *sig::BbsBlsSignature2020::make_default().document_statements(split.document, session);
    std::string joined;
    // Blank node labels become URNs first, so that they pass through from-RDF and framing as
    // ordinary identifiers and are not relabelled. N-Quads is a line format, hence the newline
    // after each statement.
    for (const auto& line : d) joined += sig::blank_nodes_to_urn_bnid(line) + "\n";
    auto expanded = sig::from_nquads(joined, session);
    benchmark::DoNotOptimize(
        sig::frame_document(*expanded, s.frame, json::Json::object(), session));
  }
}

// The BBS+ halves over the same statements.
void BbsSign(benchmark::State& state) {
  NEED_SETUP(state);
  auto tc = threads(state.range(0));
  auto views = message_views(s.statements);
  for (auto _ : state) benchmark::DoNotOptimize(bls_sign(s.keys, views));
}

void BbsVerify(benchmark::State& state) {
  NEED_SETUP(state);
  auto tc = threads(state.range(0));
  auto views = message_views(s.statements);
  for (auto _ : state) benchmark::DoNotOptimize(bls_verify(*s.keys.public_key, views, s.signature));
}

void BbsCreateProof(benchmark::State& state) {
  NEED_SETUP(state);
  auto tc = threads(state.range(0));
  auto views = message_views(s.statements);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        bls_create_proof(*s.keys.public_key, s.signature, views, s.revealed, ByteView(s.nonce)));
}

void BbsVerifyProof(benchmark::State& state) {
  NEED_SETUP(state);
  auto tc = threads(state.range(0));
  auto views = message_views(s.shown);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        bls_verify_proof(*s.keys.public_key, s.proof, views, ByteView(s.nonce)));
}

// Bare blst work: L + 1 hashes to G1, one MSM over L points, two pairings.
void BareHashToG1(benchmark::State& state) {
  NEED_SETUP(state);
  Bytes input(202, 1);
  for (auto _ : state)
    for (size_t i = 0; i <= s.statements.size(); ++i) {
      input[196] = uint8_t(i);
      benchmark::DoNotOptimize(hash_to_g1(input));
    }
}

void BareMsm(benchmark::State& state) {
  NEED_SETUP(state);
  // Expanded for as many messages as there are statements, so that the points in key.h match the
  // scalars in m. This happens outside the loop and leaves the multiplication alone to be timed.
  auto key = *expand_public_key(*read_public_key(s.keys.public_key->data()), s.statements.size());
  auto m = message_scalars(message_views(s.statements));
  for (auto _ : state) benchmark::DoNotOptimize(arith::msm_public(key.h, m));
}

// Needs no credential, so it runs even when the setup failed. The answer does not matter here,
// just the cost of the check.
void BarePairings(benchmark::State& state) {
  auto g1 = G1Point::generator();
  auto g2 = G2Point::generator();
  for (auto _ : state) benchmark::DoNotOptimize(arith::pairing_product_is_one(g1, g2, g1, g2));
}

}  // namespace

// The argument is what the function hands to threads(): LdSign/1 runs on one thread and LdSign/0
// on the default pool.
BENCHMARK(LdSign)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(LdDerive)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(LdVerifySignature)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(LdVerifyDerived)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// Registered without an argument, since Statements and Framing never read state.range and set no
// thread cap.
BENCHMARK(Statements)->Unit(benchmark::kMillisecond);
BENCHMARK(Framing)->Unit(benchmark::kMillisecond);
BENCHMARK(BbsSign)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BbsVerify)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BbsCreateProof)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BbsVerifyProof)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BareHashToG1)->Unit(benchmark::kMillisecond);
BENCHMARK(BareMsm)->Unit(benchmark::kMillisecond);
BENCHMARK(BarePairings)->Unit(benchmark::kMillisecond);
