// One JSON object of many members: read, expanded as a node, expanded as an
// inline context, and a large payload through the C door. Time per member
// (items/s) should not fall as the object grows.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <string>

#include "bench_inputs.hpp"
#include "jose/jose.hpp"
#include "json/duplicate_member.hpp"
#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "quorv/quorv.h"

namespace {

using quorv::json::Json;

// glibc hands a freed heap top back to the kernel once it passes a threshold
// that it moves after large frees, so whether a size pays for fresh pages on
// every call depends on what ran before it (1,000 members: 0.37 ms after the
// node benchmarks, 1.3 ms alone). Fixed thresholds keep freed memory, as a
// long-running host's heap does, and measure every size alike.
const bool kSteadyHeap = [] {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return true;
}();

// {"@context":{"@vocab":"urn:v:"},"p0":0,"p1":1,...}: `count` properties of one node.
std::string node_text(int count) {
  std::string text = R"({"@context":{"@vocab":"urn:v:"})";
  for (int i = 0; i < count; ++i) text += ",\"p" + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

// {"@context":{"t0":"urn:t:0",...},"t0":1}: a context of `count` terms.
std::string context_text(int count) {
  std::string text = R"({"@context":{)";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ",";
    text += "\"t" + std::to_string(i) + "\":\"urn:t:" + std::to_string(i) + "\"";
  }
  return text + R"(},"t0":1})";
}

// {"@context":{"t0":{"@id":"urn:t:0","@context":{"a":"urn:a"}},...},"t0":1}:
// every term brings a scoped context, checked against the context so far.
std::string scoped_context_text(int count) {
  std::string text = R"({"@context":{)";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ",";
    text += "\"t" + std::to_string(i) + "\":{\"@id\":\"urn:t:" + std::to_string(i) +
            R"(","@context":{"a":"urn:a"}})";
  }
  return text + R"(},"t0":1})";
}

void BM_ParseObject(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string text = node_text(count);
  for (auto _ : state) {
    auto parsed = quorv::json::parse(text);
    if (!parsed) {
      state.SkipWithError(parsed.error().display().c_str());
      return;
    }
    benchmark::DoNotOptimize(parsed);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void expand_each(benchmark::State& state, const std::string& text) {
  const Json document = *quorv::json::parse(text);
  const Json options = Json::object();
  for (auto _ : state) {
    quorv::jsonld::Session session;
    auto result = quorv::jsonld::expand(document, options, session);
    if (!result) {
      state.SkipWithError(result.error().display().c_str());
      return;
    }
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ExpandNode(benchmark::State& state) {
  expand_each(state, node_text(static_cast<int>(state.range(0))));
}

void BM_ExpandInlineContext(benchmark::State& state) {
  expand_each(state, context_text(static_cast<int>(state.range(0))));
}

void BM_ExpandScopedContexts(benchmark::State& state) {
  expand_each(state, scoped_context_text(static_cast<int>(state.range(0))));
}

FfiBuffer buffer_of(const std::string& text) {
  FfiCallStatus status{};
  FfiByteSlice bytes{static_cast<int32_t>(text.size()),
                     reinterpret_cast<const std::uint8_t*>(text.data())};
  return quorv_buffer_from_bytes(bytes, &status);
}

// A 40,000-member document through quorv_facade: read, expanded, written.
void BM_FacadeExpandPayload(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string payload = "{\"document\":" + node_text(count) + "}";
  state.counters["payload_bytes"] = static_cast<double>(payload.size());
  for (auto _ : state) {
    FfiCallStatus status{};
    FfiBuffer result = quorv_facade(buffer_of("jsonld_expand"), buffer_of(payload), &status);
    bool failed = status.code != QUORV_STATUS_SUCCESS;
    FfiCallStatus ignored{};
    quorv_buffer_free(result, &ignored);
    quorv_buffer_free(status.error_buf, &ignored);
    if (failed) {
      state.SkipWithError("jsonld_expand failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// An option record after `count` members it does not define, through the C
// door (the record reader behind the BBS+ actions).
void BM_FacadeRecordPayload(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string payload = "{";
  for (int i = 0; i < count; ++i)
    payload += "\"x" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  payload += R"("seed":"3yZe7d"})";
  for (auto _ : state) {
    FfiCallStatus status{};
    FfiBuffer result = quorv_facade(buffer_of("bls_generate_g2_key"), buffer_of(payload), &status);
    FfiCallStatus ignored{};
    quorv_buffer_free(result, &ignored);
    quorv_buffer_free(status.error_buf, &ignored);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// The verified text of an HS256 compact JWS of the 1 KB payload through the C
// door: as JSON (range 0), and with a NaN in front that the strict reader
// refuses, so the text is scanned for a repeated name before it is handed on.
void BM_FacadeVerifiedPayload(benchmark::State& state) {
  std::string text = read_bench_text("payload-1k.json");
  if (text.empty()) return state.SkipWithError(QUORV_DATA_DIR "/payload-1k.json not found");
  if (state.range(0) == 1) text.insert(1, "\"n\":NaN,");
  const std::string jwk =
      R"({"kty":"oct","k":"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8","kid":"b"})";
  auto jws = quorv::jose::jose_compact_sign_json("HS256", "JWT", text, jwk);
  if (!jws) return state.SkipWithError("signing failed");
  const std::string payload = R"({"jws":")" + *jws + R"(","jwk":)" + jwk + "}";
  for (auto _ : state) {
    FfiCallStatus status{};
    FfiBuffer result =
        quorv_facade(buffer_of("jose_compact_verify_json"), buffer_of(payload), &status);
    bool failed = status.code != QUORV_STATUS_SUCCESS;
    FfiCallStatus ignored{};
    quorv_buffer_free(result, &ignored);
    quorv_buffer_free(status.error_buf, &ignored);
    if (failed) return state.SkipWithError("jose_compact_verify_json failed");
  }
}

// The name scan alone over an object of `count` members that the strict
// reader refuses (a NaN first), with no repeat.
void BM_ScanLenientObject(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string text = R"({"n":NaN)";
  for (int i = 0; i < count; ++i)
    text += ",\"m" + std::to_string(i) + "\":\"value " + std::to_string(i) + "\"";
  text += "}";
  for (auto _ : state) {
    auto found = quorv::json::repeated_member(text);
    if (found) return state.SkipWithError(found->display().c_str());
  }
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_FacadeVerifiedPayload)->Arg(0)->Arg(1);
BENCHMARK(BM_ScanLenientObject)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseObject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExpandNode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExpandInlineContext)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExpandScopedContexts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FacadeExpandPayload)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacadeRecordPayload)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
