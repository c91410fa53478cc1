// Framing: the credential and the presentation of ten by a credential frame,
// and the key lookup of the proof suites (a key document framed by its id),
// each on the first engine and with native framing on the second.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_loop.hpp"
#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/operations/frame.hpp"
#include "jsonld/v2/framing/frame_native.hpp"

namespace {

using quorv::json::Json;

// Selects the framing call in `run`; the inputs are the same for both values.
enum class Engine { First, Native };

// The lambdas capture by reference, and callers pass temporaries as `options`. That holds because
// time_each makes its last call before `run` returns, while those temporaries still live.
void run(benchmark::State& state, Engine engine, const Json& document, const Json& frame,
         const Json& options) {
  quorv::jsonld::Session session;
  if (engine == Engine::First)
    time_each(state, [&] { return quorv::jsonld::frame_v1(document, frame, options, session); });
  else
    time_each(state,
              [&] { return quorv::jsonld_v2::frame_native(document, frame, options, session); });
}

void credential_frame(benchmark::State& state, const char* name, Engine engine) {
  auto document = bench_document(state, name);
  if (!document) return;
  Json frame = Json::object();
  // The frame borrows the document's own context so that "type" and "credentialSubject" expand to
  // the same IRIs in both; with another context the frame might match nothing.
  frame["@context"] = (*document)["@context"];
  frame["type"] = "VerifiableCredential";
  // In a frame, an empty object is a wildcard: it asks for the property without restricting its
  // value. The type above picks the nodes, so in the presentation it is the credentials that
  // match, not the presentation itself.
  frame["credentialSubject"] = Json::object();
  run(state, engine, *document, frame, Json::object());
}

void key_lookup(benchmark::State& state, Engine engine) {
  // The parse results here are dereferenced unchecked, so these literals must remain valid JSON
  // when edited.
  const Json key = *quorv::json::parse(R"({
    "@context": "https://w3id.org/security/v2",
    "id": "did:example:issuer7f3a21#key-1",
    "type": "Bls12381G2Key2020",
    "controller": "did:example:issuer7f3a21",
    "publicKeyBase58": "up2TmgKu75m4g6ekbvijMTkVEn66R7dqwk9JdHkRfyNTaH1C7EeUp5mZk8x6Hm5qWWyEB76BBTiF4p8GUXRtnDgbQdrqHSfnieiGxkYiQ9rsxFxY8XGEw2uLySkX9tA3k7T"})");
  // The frame selects by "id", which must stay equal to the key document's "id" above, or the
  // lookup finds no node.
  const Json frame = *quorv::json::parse(R"({"@context": "https://w3id.org/security/v2",
    "@embed": "@always", "id": "did:example:issuer7f3a21#key-1"})");
  // Turning "compactToRelative" off keeps IRIs in the result absolute instead of shortening them
  // against a base.
  run(state, engine, key, frame, *quorv::json::parse(R"({"compactToRelative": false})"));
}

void BM_FrameCredential(benchmark::State& s) {
  credential_frame(s, "credential.jsonld", Engine::First);
}
void BM_FrameCredentialNative(benchmark::State& s) {
  credential_frame(s, "credential.jsonld", Engine::Native);
}
void BM_FramePresentation10(benchmark::State& s) {
  credential_frame(s, "presentation-10.jsonld", Engine::First);
}
void BM_FramePresentation10Native(benchmark::State& s) {
  credential_frame(s, "presentation-10.jsonld", Engine::Native);
}
void BM_FrameKeyLookup(benchmark::State& s) { key_lookup(s, Engine::First); }
void BM_FrameKeyLookupNative(benchmark::State& s) { key_lookup(s, Engine::Native); }

}  // namespace

// Each first-engine row is followed by its native counterpart on the same document and frame.
BENCHMARK(BM_FrameCredential);
BENCHMARK(BM_FrameCredentialNative);
BENCHMARK(BM_FramePresentation10);
BENCHMARK(BM_FramePresentation10Native);
BENCHMARK(BM_FrameKeyLookup);
BENCHMARK(BM_FrameKeyLookupNative);
