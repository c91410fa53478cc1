// Base58 decoding of one text of 32 to 16,384 characters (the bytes of a BBS+
// message as the C door takes it). Its work grows with the square of the
// length; bytes/s shows how fast.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "util/codecs.hpp"

namespace {

// A text of `length` characters from a fixed byte pattern.
std::string base58_text(std::size_t length) {
  quorv::Bytes bytes(length * 3 / 4 + 1);
  std::uint32_t x = 2463534242u;
  for (auto& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<std::uint8_t>(x);
  }
  std::string text = quorv::codec::base58_encode(bytes);
  text.resize(length, '2');
  return text;
}

void BM_Base58Decode(benchmark::State& state) {
  const std::string text = base58_text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto bytes = quorv::codec::base58_decode(text);
    if (!bytes) {
      state.SkipWithError(bytes.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_Base58Decode)->Arg(32)->Arg(1024)->Arg(16384)->Unit(benchmark::kMicrosecond);
