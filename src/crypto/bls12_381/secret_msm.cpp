#include "crypto/bls12_381/secret_msm.hpp"

#include <openssl/crypto.h>
#include <tbb/global_control.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "crypto/bls12_381/arith.hpp"
#include "util/allowed_cpus.hpp"
#include "util/parallel.hpp"

namespace quorv::crypto::bls12_381 {

namespace {

// Signed digits of 5 bits: a table of P, 2P, ..., 16P per point, and 52 digits for a
// scalar below r < 2^255 (the top one 0 or 1). 4 and 6 cost more field operations per
// point when the tables are built for each call.
constexpr size_t kWindow = 5;
constexpr size_t kRow = size_t{1} << (kWindow - 1);
constexpr size_t kDigits = (255 + kWindow) / kWindow;
// Halves below 2^128 of a scalar split by the curve's endomorphism take 26 digits.
constexpr size_t kHalfDigits = (128 + kWindow) / kWindow;
// Points sharing one accumulator and their batched inversions: 255 doublings and 52
// Jacobian additions per piece, and its working set (about 10 KB a point) in cache.
constexpr size_t kMaxPiece = 128;
// A piece of one point costs about blst's multiplication; from two points on the shared
// work wins.
constexpr size_t kMinPiece = 2;
// Pieces up to this size split each scalar in two halves: twice the points and half the
// doublings, for a division and a second table per point, which costs more than the
// doublings it saves when they are shared by more points.
constexpr size_t kSplitPieces = 32;

using Affine = blst_p1_affine;  // (0, 0) stands for the identity, as in blst

// Hides a value from the optimiser, so that masks derived from secrets stay masks.
inline uint64_t opaque(uint64_t v) {
  __asm__("" : "+r"(v));
  return v;
}

// All ones when v is zero, else zero.
inline uint64_t zero_mask(uint64_t v) { return opaque(0 - ((~v & (v - 1)) >> 63)); }

inline uint64_t fp_equal(const blst_fp& a, const blst_fp& b) {
  uint64_t d = 0;
  for (size_t l = 0; l < 6; ++l) d |= a.l[l] ^ b.l[l];
  return zero_mask(d);
}

inline uint64_t is_identity(const Affine& p) {
  uint64_t d = 0;
  for (size_t l = 0; l < 6; ++l) d |= p.x.l[l] | p.y.l[l];
  return zero_mask(d);
}

// out = mask ? a : b, limb by limb.
inline void fp_select(blst_fp& out, const blst_fp& a, const blst_fp& b, uint64_t mask) {
  for (size_t l = 0; l < 6; ++l) out.l[l] = (a.l[l] & mask) | (b.l[l] & ~mask);
}

inline void affine_select(Affine& out, const Affine& a, const Affine& b, uint64_t mask) {
  fp_select(out.x, a.x, b.x, mask);
  fp_select(out.y, a.y, b.y, mask);
}

const blst_fp& fp_one() {
  static const blst_fp one = [] {
    const uint64_t v[6] = {1, 0, 0, 0, 0, 0};
    blst_fp f;
    blst_fp_from_uint64(&f, v);
    return f;
  }();
  return one;
}

// Adds many pairs of affine points at once with one inversion, in constant time in the
// points: any of them may be the identity, equal or opposite. pair(q, a, b, out) names
// the q-th pair; an output may be its own first input.
class PairAdder {
 public:
  // Room for batches of up to `count` pairs, so that no buffer holding secrets is moved.
  void reserve(size_t count) {
    den_.reserve(count);
    num_.reserve(count);
    pre_.reserve(count);
  }

  template <class Pair>
  void run(size_t count, Pair&& pair) {
    if (count == 0) return;
    den_.resize(count);
    num_.resize(count);
    pre_.resize(count);
    const Affine* a;
    const Affine* b;
    Affine* out;
    // Chord (yb - ya) / (xb - xa), or the tangent 3 xa^2 / 2 ya when a == b.
    for (size_t q = 0; q < count; ++q) {
      pair(q, a, b, out);
      const uint64_t twin = fp_equal(a->x, b->x) & fp_equal(a->y, b->y) & ~is_identity(*a);
      blst_fp chord, tangent;
      blst_fp_sub(&chord, &b->x, &a->x);
      blst_fp_add(&tangent, &a->y, &a->y);
      fp_select(den_[q], tangent, chord, twin);
      blst_fp_sub(&chord, &b->y, &a->y);
      blst_fp_sqr(&tangent, &a->x);
      blst_fp_mul_by_3(&tangent, &tangent);
      fp_select(num_[q], tangent, chord, twin);
      // Zero only where the slope goes unused (an identity, or opposite points).
      uint64_t d = 0;
      for (size_t l = 0; l < 6; ++l) d |= den_[q].l[l];
      fp_select(den_[q], fp_one(), den_[q], zero_mask(d));
    }
    // den_[q] <- 1 / den_[q]: prefix products, one inversion, back again.
    pre_[0] = den_[0];
    for (size_t q = 1; q < count; ++q) blst_fp_mul(&pre_[q], &pre_[q - 1], &den_[q]);
    blst_fp inv;
    blst_fp_inverse(&inv, &pre_[count - 1]);
    for (size_t q = count - 1; q > 0; --q) {
      blst_fp t;
      blst_fp_mul(&t, &inv, &pre_[q - 1]);
      blst_fp_mul(&inv, &inv, &den_[q]);
      den_[q] = t;
    }
    den_[0] = inv;
    for (size_t q = 0; q < count; ++q) {
      pair(q, a, b, out);
      Affine sum, r;
      blst_fp lambda;
      blst_fp_mul(&lambda, &num_[q], &den_[q]);
      blst_fp_sqr(&sum.x, &lambda);
      blst_fp_sub(&sum.x, &sum.x, &a->x);
      blst_fp_sub(&sum.x, &sum.x, &b->x);
      blst_fp_sub(&sum.y, &a->x, &sum.x);
      blst_fp_mul(&sum.y, &sum.y, &lambda);
      blst_fp_sub(&sum.y, &sum.y, &a->y);
      const uint64_t a_id = is_identity(*a), b_id = is_identity(*b);
      // Equal x and unequal y: opposite points (two identities have equal y).
      const uint64_t opposite = fp_equal(a->x, b->x) & ~fp_equal(a->y, b->y);
      affine_select(r, Affine{}, sum, opposite);
      affine_select(r, *a, r, b_id);
      affine_select(r, *b, r, a_id);
      *out = r;
    }
  }

  ~PairAdder() {
    OPENSSL_cleanse(den_.data(), den_.size() * sizeof(blst_fp));
    OPENSSL_cleanse(num_.data(), num_.size() * sizeof(blst_fp));
    OPENSSL_cleanse(pre_.data(), pre_.size() * sizeof(blst_fp));
  }

 private:
  std::vector<blst_fp> den_, num_, pre_;
};

// Rows of P, 2P, ..., 16P for m points: 2P, then 3P-4P from 2P, 5P-8P from 4P, 9P-16P
// from 8P, each step one batch over all points.
void build_rows(Affine* rows, const Affine* points, size_t m, PairAdder& adder) {
  for (size_t i = 0; i < m; ++i) rows[i * kRow] = points[i];
  for (size_t have = 1; have < kRow; have *= 2) {
    // Entries have+1 .. 2*have: (have)P + kP for k = 1 .. have.
    adder.run(m * have, [&](size_t q, const Affine*& a, const Affine*& b, Affine*& out) {
      Affine* row = rows + (q / have) * kRow;
      const size_t k = q % have;
      a = row + have - 1;
      b = row + k;
      out = row + have + k;
    });
  }
}

// Booth recoding of a little-endian integer: digit j reads bits 5j-1 .. 5j+4 and stands for
// a value in [-16, 16]; bit 5 is the sign, bits 0-4 the magnitude. `le` holds two zero bytes
// past the top digit's bits. Branch-free in the integer.
void recode(const uint8_t* le, size_t count, uint8_t* digits) {
  for (size_t j = 0; j < count; ++j) {
    uint64_t window;
    if (j == 0) {
      window = (uint64_t{le[0]} << 1) & 0x3f;
    } else {
      const size_t bit = kWindow * j - 1;
      const uint64_t two = uint64_t{le[bit / 8]} | uint64_t{le[bit / 8 + 1]} << 8;
      window = (two >> (bit % 8)) & 0x3f;
    }
    const uint64_t negative = opaque(0 - (window >> kWindow));
    uint64_t digit = (window + 1) >> 1;
    digit = (digit ^ negative) - negative;
    digits[j] = static_cast<uint8_t>(digit & 0x3f);
  }
}

// The scalar's 32 little-endian octets, with the two zero octets recode reads past them.
struct Octets {
  uint8_t b[34] = {};
  explicit Octets(const Scalar& s) {
    blst_scalar k = s.to_blst();
    std::memcpy(b, k.b, 32);
    OPENSSL_cleanse(&k, sizeof k);
  }
  ~Octets() { OPENSSL_cleanse(b, sizeof b); }
};

// k = quotient * z^2 + remainder with both below 2^128 (z is the curve's parameter; k < r <
// 2^255), by restoring division: z^2 is public, so are its shifts, and each step subtracts
// and keeps by mask. Both out in 18 octets, little-endian, the top two zero.
void split(const uint8_t* k, uint8_t* remainder, uint8_t* quotient) {
  constexpr uint64_t kZZ[2] = {0x0000000100000000, 0xac45a4010001a402};
  uint64_t r[4] = {}, q[2] = {};
  for (size_t i = 0; i < 32; ++i) r[i / 8] |= uint64_t{k[i]} << (8 * (i % 8));
  for (size_t i = 128; i-- > 0;) {
    uint64_t d[4] = {};
    const size_t limb = i / 64, bit = i % 64;
    d[limb] = kZZ[0] << bit;
    d[limb + 1] = kZZ[1] << bit | (bit ? kZZ[0] >> (64 - bit) : 0);
    d[limb + 2] = bit ? kZZ[1] >> (64 - bit) : 0;
    uint64_t t[4], borrow = 0;
    for (size_t l = 0; l < 4; ++l) {
      const unsigned __int128 diff = static_cast<unsigned __int128>(r[l]) - d[l] - borrow;
      t[l] = static_cast<uint64_t>(diff);
      borrow = static_cast<uint64_t>(diff >> 64) & 1;
    }
    const uint64_t keep = opaque(0 - borrow);  // r < z^2 * 2^i: keep r
    for (size_t l = 0; l < 4; ++l) r[l] = (r[l] & keep) | (t[l] & ~keep);
    q[limb] |= (~keep & 1) << bit;
  }
  std::memset(remainder, 0, 18);
  std::memset(quotient, 0, 18);
  for (size_t i = 0; i < 16; ++i) {
    remainder[i] = static_cast<uint8_t>(r[i / 8] >> (8 * (i % 8)));
    quotient[i] = static_cast<uint8_t>(q[i / 8] >> (8 * (i % 8)));
  }
  OPENSSL_cleanse(r, sizeof r);
  OPENSSL_cleanse(q, sizeof q);
}

// z^2 * (x, y) = (beta^2 x, -y) on G1, beta the cube root of unity blst's endomorphism uses.
const blst_fp& beta_squared() {
  static const blst_fp value = [] {
    static const uint8_t beta[48] = {0x1a, 0x01, 0x11, 0xea, 0x39, 0x7f, 0xe6, 0x99, 0xec, 0x02,
                                     0x40, 0x86, 0x63, 0xd4, 0xde, 0x85, 0xaa, 0x0d, 0x85, 0x7d,
                                     0x89, 0x75, 0x9a, 0xd4, 0x89, 0x7d, 0x29, 0x65, 0x0f, 0xb8,
                                     0x5f, 0x9b, 0x40, 0x94, 0x27, 0xeb, 0x4f, 0x49, 0xff, 0xfd,
                                     0x8b, 0xfd, 0x00, 0x00, 0x00, 0x00, 0xaa, 0xac};
    blst_fp b;
    blst_fp_from_bendian(&b, beta);
    blst_fp_sqr(&b, &b);
    return b;
  }();
  return value;
}

// digit times the row's point: every entry is read and masked, none chosen by address;
// magnitude zero gives the identity.
void select(Affine& out, const Affine* row, uint8_t digit) {
  typedef uint64_t Lanes __attribute__((vector_size(16)));
  constexpr size_t kLanes = sizeof(Affine) / sizeof(Lanes);
  const uint64_t magnitude = digit & 0x1f;
  Lanes acc[kLanes] = {};
  for (size_t t = 0; t < kRow; ++t) {
    const uint64_t m = zero_mask(magnitude ^ (t + 1));
    const Lanes mask = {m, m};
    Lanes entry[kLanes];
    std::memcpy(entry, &row[t], sizeof entry);
#pragma GCC unroll 6
    for (size_t l = 0; l < kLanes; ++l) acc[l] |= entry[l] & mask;
  }
  std::memcpy(&out, acc, sizeof out);
  blst_fp_cneg(&out.y, &out.y, (digit >> kWindow) & 1);
}

// Buffers kept from one piece to the next (the large ones would be mapped and unmapped
// for each); what depends on the scalars is wiped at the end.
struct Workspace {
  std::vector<Affine> bases, rows, terms;
  std::vector<size_t> kept;
  PairAdder adder;
  // For pieces of up to `points` points: the largest batch is the first halving.
  explicit Workspace(size_t points) {
    terms.reserve(kDigits * points);
    adder.reserve(std::max(kDigits * (points / 2), points * kRow / 2));
  }
  ~Workspace() { OPENSSL_cleanse(terms.data(), terms.size() * sizeof(Affine)); }
};

// Scalar sets summed over the same points (one or two): a piece builds its points' tables
// once for all of them.
struct Sets {
  static constexpr size_t kMax = 2;
  std::span<const Scalar> of[kMax];
  size_t count = 0;
  explicit Sets(std::span<const Scalar> only) : of{only}, count(1) {}
  Sets(std::span<const Scalar> first, std::span<const Scalar> second)
      : of{first, second}, count(2) {}
  Sets part(size_t first, size_t n) const {
    Sets out = *this;
    for (size_t k = 0; k < count; ++k) out.of[k] = of[k].subspan(first, n);
    return out;
  }
};

// One piece of at most kMaxPiece points: for each digit position, the sum over the points
// of digit times point (a tree of batched affine additions), then the positions combined
// by doubling; out[k] for the set k. Small pieces first split each scalar by the
// endomorphism.
void sum_piece(std::span<const G1Point> points, const Sets& sets, blst_p1* out, Workspace& w) {
  for (size_t k = 0; k < sets.count; ++k) out[k] = blst_p1{};
  // The identity adds nothing whatever its scalar; which points are the identity is
  // public.
  w.bases.clear();
  w.kept.clear();
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].is_identity()) continue;
    w.bases.push_back(points[i].p);
    w.kept.push_back(i);
  }
  const size_t m = w.bases.size();
  if (m == 0) return;

  // Split, lane i < m carries the remainder on P_i and lane m + i the quotient on z^2 P_i.
  const bool halves = m <= kSplitPieces;
  const size_t lanes = halves ? 2 * m : m;
  const size_t positions = halves ? kHalfDigits : kDigits;
  w.rows.resize(lanes * kRow);
  build_rows(w.rows.data(), w.bases.data(), m, w.adder);
  if (halves) {
    for (size_t e = 0; e < m * kRow; ++e) {
      Affine& image = w.rows[m * kRow + e];
      blst_fp_mul(&image.x, &w.rows[e].x, &beta_squared());
      blst_fp_cneg(&image.y, &w.rows[e].y, true);
    }
  }

  // terms[j * lanes + v]: digit j of lane v's scalar times lane v's point.
  w.terms.resize(positions * lanes);
  Affine* terms = w.terms.data();
  for (size_t set = 0; set < sets.count; ++set) {
    const std::span<const Scalar> scalars = sets.of[set];
    uint8_t digits[2][kDigits];
    for (size_t i = 0; i < m; ++i) {
      const Octets k(scalars[w.kept[i]]);
      if (halves) {
        uint8_t remainder[18], quotient[18];
        split(k.b, remainder, quotient);
        recode(remainder, kHalfDigits, digits[0]);
        recode(quotient, kHalfDigits, digits[1]);
        OPENSSL_cleanse(remainder, sizeof remainder);
        OPENSSL_cleanse(quotient, sizeof quotient);
      } else {
        recode(k.b, kDigits, digits[0]);
      }
      for (size_t half = 0; half < lanes / m; ++half) {
        const size_t v = half * m + i;
        for (size_t j = 0; j < positions; ++j)
          select(terms[j * lanes + v], &w.rows[v * kRow], digits[half][j]);
      }
    }
    OPENSSL_cleanse(digits, sizeof digits);
    // Halve every position's run until one sum is left at its start.
    for (size_t count = lanes; count > 1; count = (count + 1) / 2) {
      const size_t half = count / 2;
      w.adder.run(positions * half,
                  [&](size_t q, const Affine*& a, const Affine*& b, Affine*& sum) {
                    Affine* run = terms + (q / half) * lanes;
                    const size_t t = q % half;
                    a = run + 2 * t;
                    b = run + 2 * t + 1;
                    sum = run + t;
                  });
      if (count % 2)
        for (size_t j = 0; j < positions; ++j)
          terms[j * lanes + half] = terms[j * lanes + count - 1];
    }
    blst_p1& acc = out[set];
    for (size_t j = positions; j-- > 0;) {
      if (j + 1 < positions)
        for (size_t d = 0; d < kWindow; ++d) blst_p1_double(&acc, &acc);
      // Complete and branch-free: the accumulator may equal the term, or be the identity.
      blst_p1_add_or_double_affine(&acc, &acc, &terms[j * lanes]);
    }
  }
}

// The sums of every set over all points on the calling thread, piece by piece.
void sum_serial(std::span<const G1Point> points, const Sets& sets, blst_p1* out) {
  for (size_t k = 0; k < sets.count; ++k) out[k] = blst_p1{};
  Workspace w(std::min(kMaxPiece, points.size()));
  for (size_t first = 0; first < points.size(); first += kMaxPiece) {
    const size_t count = std::min(kMaxPiece, points.size() - first);
    blst_p1 piece[Sets::kMax];
    sum_piece(points.subspan(first, count), sets.part(first, count), piece, w);
    for (size_t k = 0; k < sets.count; ++k) out[k] = add(out[k], piece[k]);
  }
}

// Threads the pool may give this call.
size_t pool_threads() {
  size_t n = static_cast<size_t>(tbb::this_task_arena::max_concurrency());
  n = std::min(n, tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism));
  n = std::min<size_t>(n, util::allowed_cpus());
  return std::max<size_t>(n, 1);
}

// The sums of every set, pieces of the terms spread over the pool.
void sum_parallel(std::span<const G1Point> points, const Sets& sets, blst_p1* out) {
  const size_t n = points.size();
  if (n == 1) {
    for (size_t k = 0; k < sets.count; ++k) out[k] = mul_secret(points[0], sets.of[k][0]);
    return;
  }
  const size_t threads = pool_threads();
  const size_t piece = std::clamp((n + threads - 1) / threads, kMinPiece, kMaxPiece);
  const size_t pieces = (n + piece - 1) / piece;
  if (pieces <= 1) return sum_serial(points, sets, out);
  // A range of pieces handed to one thread is summed as one.
  std::vector<blst_p1> parts(pieces * Sets::kMax);
  util::parallel_ranges(0, pieces, 1, [&](size_t lo, size_t hi) {
    const size_t first = lo * piece, last = std::min(hi * piece, n);
    sum_serial(points.subspan(first, last - first), sets.part(first, last - first),
               &parts[lo * Sets::kMax]);
  });
  for (size_t k = 0; k < sets.count; ++k) {
    out[k] = blst_p1{};
    for (size_t p = 0; p < pieces; ++p) out[k] = add(out[k], parts[p * Sets::kMax + k]);
  }
}

}  // namespace

blst_p1 sum_secret_serial(std::span<const G1Point> points, std::span<const Scalar> scalars) {
  blst_p1 out;
  sum_serial(points, Sets(scalars), &out);
  return out;
}

std::array<blst_p1, 2> sum_secret_pair_serial(std::span<const G1Point> points,
                                              std::span<const Scalar> first,
                                              std::span<const Scalar> second) {
  std::array<blst_p1, 2> out;
  sum_serial(points, Sets(first, second), out.data());
  return out;
}

blst_p1 sum_secret(std::span<const G1Point> points, std::span<const Scalar> scalars) {
  blst_p1 out;
  sum_parallel(points, Sets(scalars), &out);
  return out;
}

std::array<blst_p1, 2> sum_secret_pair(std::span<const G1Point> points,
                                       std::span<const Scalar> first,
                                       std::span<const Scalar> second) {
  std::array<blst_p1, 2> out;
  sum_parallel(points, Sets(first, second), out.data());
  return out;
}

}  // namespace quorv::crypto::bls12_381
