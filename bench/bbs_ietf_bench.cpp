// IETF BBS operations beside the bare blst arithmetic they rest on.
// Second argument: 1 = one thread (the pool capped), 0 = the machine's threads.
#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <memory>
#include <vector>

#include "crypto/bls12_381/arith.hpp"
#include "schemes/bbs_ietf/bbs_ietf.hpp"
#include "schemes/bbs_ietf/core.hpp"

namespace {

using namespace quorv;
using namespace quorv::bbs_ietf;

// Times the IETF BBS operations for both ciphersuites, then the curve arithmetic, generators and
// hashing beneath them, so that the overhead above the bare work can be read off. The templated
// operations build a Setup for their message count before they cap the threads and enter the loop.
// The cap comes from the second benchmark argument, so whatever calls this function has to be
// registered with two; the returned object must outlive the loop. The Bare benchmarks at the end
// imitate the multiplications and pairings of an operation without producing a valid result.
std::unique_ptr<tbb::global_control> threads(const benchmark::State& state) {
  if (state.range(1) == 0) return nullptr;
  return std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, 1);
}

// Holds a matching key, signature and proof for n messages. The header and ph have default values,
// which are set before the constructor body uses them.
struct Setup {
  KeyPair keys;
  std::vector<Scalar> msgs;
  BbsSignature sig;
  std::vector<uint64_t> disclosed;
  std::vector<IndexedScalar> pairs;
  Bytes proof;
  Bytes header = Bytes(32, 0x11), ph = Bytes(32, 0x22);

  Setup(Ciphersuite suite, size_t n) {
    keys = *bbs_keygen(suite, Bytes(32, 7), {});
    for (size_t i = 0; i < n; ++i) {
      // Fills the message with its own index. Messages are distinct up to 256; after that the byte
      // wraps and they repeat.
      Bytes m(64, static_cast<uint8_t>(i));
      msgs.push_back(map_message_to_scalar(suite, m));
    }
    sig = *bbs_sign(suite, keys.secret_key, keys.public_key, header, msgs);
    // Discloses the even indices: with n = 10 these are 0, 2, 4, 6 and 8, which leaves five
    // hidden. The prover takes bare indices and the verifier takes indices with scalars, so both
    // lists are filled together.
    for (size_t i = 0; i < n; i += 2) {
      disclosed.push_back(i);
      pairs.push_back({i, msgs[i]});
    }
    // Bound to this header and ph; ProofVerify has to pass the same two, or the proof is rejected.
    proof = *bbs_proof_gen(suite, keys.public_key, sig, header, ph, msgs, disclosed);
  }
};

// Passes no key material, unlike Setup, whose fixed seed gives a repeatable key. It reads no
// arguments, so it is registered without any.
template <Ciphersuite S>
void Keygen(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(bbs_keygen(S, std::nullopt, {}));
}

template <Ciphersuite S>
void Sign(benchmark::State& state) {
  // Comes before the thread cap, so the preparation may use the whole pool even in the one-thread
  // runs.
  Setup s(S, state.range(0));
  auto tc = threads(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(bbs_sign(S, s.keys.secret_key, s.keys.public_key, s.header, s.msgs));
}

template <Ciphersuite S>
void Verify(benchmark::State& state) {
  Setup s(S, state.range(0));
  auto tc = threads(state);
  for (auto _ : state)
    if (!*bbs_verify(S, s.keys.public_key, s.sig, s.header, s.msgs)) state.SkipWithError("false");
}

template <Ciphersuite S>
void ProofGen(benchmark::State& state) {
  Setup s(S, state.range(0));
  auto tc = threads(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        bbs_proof_gen(S, s.keys.public_key, s.sig, s.header, s.ph, s.msgs, s.disclosed));
}

template <Ciphersuite S>
void ProofVerify(benchmark::State& state) {
  Setup s(S, state.range(0));
  auto tc = threads(state);
  for (auto _ : state)
    if (!*bbs_proof_verify(S, s.keys.public_key, s.proof, s.header, s.ph, s.pairs, s.msgs.size()))
      state.SkipWithError("false");
}

// From the process-wide table (what every operation does) and derived afresh.
template <Ciphersuite S>
void CreateGenerators(benchmark::State& state) {
  auto tc = threads(state);
  for (auto _ : state) benchmark::DoNotOptimize(create_generators(S, state.range(0)));
}

// The profile is made outside the loop, so the time is that of deriving the generators. Set beside
// CreateGenerators, it shows what the table saves.
template <Ciphersuite S>
void DeriveGenerators(benchmark::State& state) {
  auto tc = threads(state);
  const Profile profile = Profile::of(S);
  for (auto _ : state) benchmark::DoNotOptimize(derive_generators(profile, state.range(0)));
}

// Full-width scalars, as message scalars are: MSM and multiplication cost grows with the
// scalars' length.
std::vector<Scalar> bare_scalars(size_t n) {
  std::vector<Scalar> k;
  for (size_t i = 0; i < n; ++i) {
    Bytes seed(8, static_cast<uint8_t>(i));
    k.push_back(map_message_to_scalar(Ciphersuite::Sha256, seed));
  }
  return k;
}

// Bare arithmetic: two Miller loops and one final exponentiation.
void BarePairing(benchmark::State& state) {
  G1Point a = G1Point::generator();
  G2Point b = G2Point::generator();
  for (auto _ : state) benchmark::DoNotOptimize(bls::pairing_product_is_one(a, b, a, b));
}

// Bare arithmetic: a variable-time multi-scalar multiplication of n points.
void BareMsm(benchmark::State& state) {
  const size_t n = state.range(0);
  // Asks for as many generators as there are scalars, since point i is multiplied by scalar i.
  bbs_ietf::Generators g = create_generators(Ciphersuite::Sha256, n);
  std::vector<Scalar> k = bare_scalars(n);
  for (auto _ : state) benchmark::DoNotOptimize(bls::msm_public(g.h, k));
}

// Bare arithmetic: one constant-time G1 multiplication (secret scalars).
void BareSecretMul(benchmark::State& state) {
  Scalar k = map_message_to_scalar(Ciphersuite::Sha256, Bytes(8, 1));
  G1Point p = G1Point::generator();
  for (auto _ : state) benchmark::DoNotOptimize(bls::mul_secret(p, k));
}

// Bare arithmetic: the constant-time sum of n terms over secret scalars (what signing,
// proofs and commitments spend on their hidden messages).
void BareSecretSum(benchmark::State& state) {
  const size_t n = state.range(0);
  bbs_ietf::Generators g = create_generators(Ciphersuite::Sha256, n);
  std::vector<Scalar> k = bare_scalars(n);
  auto tc = threads(state);
  for (auto _ : state) benchmark::DoNotOptimize(bls::sum_secret(g.h, k));
}

// Bare arithmetic: two constant-time sums over the same n points (a commitment and its
// proof's first message), the points' tables built once.
void BareSecretSumPair(benchmark::State& state) {
  const size_t n = state.range(0);
  bbs_ietf::Generators g = create_generators(Ciphersuite::Sha256, n);
  std::vector<Scalar> k = bare_scalars(n), l;
  // Squaring gives a second set of full-width scalars without hashing again.
  for (const Scalar& s : k) l.push_back(s * s);
  auto tc = threads(state);
  for (auto _ : state) benchmark::DoNotOptimize(bls::sum_secret_pair(g.h, k, l));
}

// Registers four runs, 10/1, 10/0, 100/1 and 100/0: the message count for range(0) and the thread
// choice for range(1).
void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {10, 100})
    for (int one : {1, 0}) b->Args({n, one});
}

constexpr auto kSha = Ciphersuite::Sha256;
constexpr auto kShake = Ciphersuite::Shake256;

BENCHMARK(Keygen<kSha>)->Unit(benchmark::kMicrosecond);
BENCHMARK(Keygen<kShake>)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sign<kSha>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(Sign<kShake>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(Verify<kSha>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(Verify<kShake>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(ProofGen<kSha>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(ProofGen<kShake>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(ProofVerify<kSha>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(ProofVerify<kShake>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateGenerators<kSha>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateGenerators<kShake>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(DeriveGenerators<kSha>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(DeriveGenerators<kShake>)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BarePairing)->Unit(benchmark::kMillisecond);
// One point more than the 10 and 100 messages of the operations above.
BENCHMARK(BareMsm)->Arg(11)->Arg(101)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSecretMul)->Unit(benchmark::kMicrosecond);
// Each size is combined with each thread choice, which makes ten runs. The wide range shows from
// which size the extra threads pay off.
BENCHMARK(BareSecretSum)
    ->ArgsProduct({{2, 10, 100, 1000, 20000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSecretSumPair)
    ->ArgsProduct({{2, 10, 100, 1000, 20000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// SHA-256 gives 32 bytes per block, so 128 bytes take four output blocks after the initial one.
// The message and tag are those of the two hash-to-curve benchmarks, which makes this their
// expansion share.
void ExpandXmd128(benchmark::State& state) {
  Bytes msg(48, 1);
  const std::string dst = "BBS_BLS12381G1_XMD:SHA-256_SSWU_RO_SIG_GENERATOR_DST_";
  for (auto _ : state) benchmark::DoNotOptimize(expand_message_xmd(msg, as_bytes(dst), 128));
}
// SHAKE-256 is an extendable-output function, so the 128 bytes come out of a single hash and not
// out of chained blocks.
void ExpandXof128(benchmark::State& state) {
  Bytes msg(48, 1);
  const std::string dst = "BBS_BLS12381G1_XOF:SHAKE-256_SSWU_RO_SIG_GENERATOR_DST_";
  for (auto _ : state) benchmark::DoNotOptimize(expand_message_xof(msg, as_bytes(dst), 128));
}
// blst's own SHA-256 hash-to-curve, for the cost of the map alone.
void BareHashToCurve(benchmark::State& state) {
  Bytes msg(48, 1);
  const std::string dst = "BBS_BLS12381G1_XMD:SHA-256_SSWU_RO_SIG_GENERATOR_DST_";
  for (auto _ : state) {
    blst_p1 out;
    // The last two arguments are blst's optional augmentation, empty here so that the input is the
    // same as in OurHashToCurve.
    blst_hash_to_g1(&out, msg.data(), msg.size(), reinterpret_cast<const byte*>(dst.data()),
                    dst.size(), nullptr, 0);
    benchmark::DoNotOptimize(out);
  }
}
void OurHashToCurve(benchmark::State& state) {
  Bytes msg(48, 1);
  const std::string dst = "BBS_BLS12381G1_XMD:SHA-256_SSWU_RO_SIG_GENERATOR_DST_";
  for (auto _ : state)
    benchmark::DoNotOptimize(hash_to_curve_g1(Ciphersuite::Sha256, msg, as_bytes(dst)));
}
BENCHMARK(ExpandXmd128)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExpandXof128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareHashToCurve)->Unit(benchmark::kMicrosecond);
BENCHMARK(OurHashToCurve)->Unit(benchmark::kMicrosecond);
}  // namespace

// The bare blst work each operation must do, called directly: the multiplications and the
// pairing where there is one. The generators are made once, outside the loop, as the
// operations take theirs from the process-wide table.
namespace {

void bare_generators(size_t n, std::vector<G1Point>& out) {
  const std::string dst = "BBS_BLS12381G1_XMD:SHA-256_SSWU_RO_SIG_GENERATOR_DST_";
  out.resize(n + 1);
  for (size_t i = 0; i <= n; ++i) {
    uint8_t seed[48] = {static_cast<uint8_t>(i)};
    blst_p1 p;
    blst_hash_to_g1(&p, seed, 48, reinterpret_cast<const byte*>(dst.data()), dst.size(), nullptr,
                    0);
    out[i] = G1Point::from(p);
  }
}

void BareSign(benchmark::State& state) {
  const size_t n = state.range(0);
  std::vector<G1Point> g;
  // One scalar for each of the n + 1 points, as the multiplication pairs them by position.
  auto k = bare_scalars(n + 1);
  bare_generators(n, g);
  for (auto _ : state) {
    blst_p1 b = bls::msm_public(g, k);
    benchmark::DoNotOptimize(bls::mul_secret(b, k[0]));
  }
}

// The multiplication over all points, one G2 multiplication and one check of two pairings, which
// are the costly steps of a signature check. The answer is not looked at, because the inputs form
// no signature.
void BareVerify(benchmark::State& state) {
  const size_t n = state.range(0);
  std::vector<G1Point> g;
  auto k = bare_scalars(n + 1);
  bare_generators(n, g);
  for (auto _ : state) {
    G1Point b = G1Point::from(bls::msm_public(g, k));
    blst_p2 w;
    blst_scalar e = k[0].to_blst();
    // The group order has 255 bits, so this length covers any reduced scalar.
    blst_p2_mult(&w, blst_p2_generator(), e.b, 255);
    benchmark::DoNotOptimize(
        bls::pairing_product_is_one(b, G2Point::from(w), b, G2Point::generator()));
  }
}

// Half disclosed: U = n/2 hidden. Constant-time: U (B) + U + 1 (T2) + 6 (D, Abar, Bbar, T1).
void BareProofGen(benchmark::State& state) {
  const size_t n = state.range(0), u = n / 2;
  std::vector<G1Point> g;
  auto k = bare_scalars(n + 1);
  bare_generators(n, g);
  for (auto _ : state) {
    blst_p1 acc = bls::msm_public(std::span(g).first(n - u + 1), std::span(k).first(n - u + 1));
    // The three counts in the comment above add up to 2u + 7. For n = 10 that is 17
    // multiplications, more than there are points, hence the index modulo n. Adding each product
    // to acc keeps it in use, so that none can be optimized away.
    for (size_t i = 0; i < 2 * u + 7; ++i) acc = bls::add(acc, bls::mul_secret(g[i % n], k[i % n]));
    benchmark::DoNotOptimize(acc);
  }
}

void BareProofVerify(benchmark::State& state) {
  const size_t n = state.range(0);
  std::vector<G1Point> g;
  // Two more scalars than the n + 1 points, because the second multiplication below adds two
  // points: 13 of each for n = 10.
  auto k = bare_scalars(n + 3);
  bare_generators(n, g);
  for (auto _ : state) {
    blst_p1 t1 = bls::msm_public(std::span(g).first(3), std::span(k).first(3));
    // Copied in each pass so that g stays unchanged for the next one. The copy is inside the
    // timing.
    std::vector<G1Point> pts(g);
    pts.push_back(g[0]);
    pts.push_back(g[1]);
    blst_p1 t2 = bls::msm_public(pts, std::span(k).first(pts.size()));
    benchmark::DoNotOptimize(t1);
    benchmark::DoNotOptimize(bls::pairing_product_is_one(G1Point::from(t2), G2Point::generator(),
                                                         G1Point::from(t2), G2Point::generator()));
  }
}

// One argument each, the message count. These functions set no thread cap, so they have no second
// argument to read.
BENCHMARK(BareSign)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BareVerify)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BareProofGen)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BareProofVerify)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
