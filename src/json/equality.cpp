/*
 * Compares JSON values recursively in two modes: strict keeps integers and floats apart, tolerant
 * compares numbers as doubles.
 */
#include <cmath>

#include "json/json.hpp"

namespace quorv::json {
namespace {

bool is_integer(const Json& v) { return v.is_number_integer(); }  // signed or unsigned

bool integers_equal(const Json& a, const Json& b) {
  bool a_neg = a.is_number_integer() && !a.is_number_unsigned() && a.get<int64_t>() < 0;
  bool b_neg = b.is_number_integer() && !b.is_number_unsigned() && b.get<int64_t>() < 0;
  // Signs are compared first because a negative value read as uint64_t would look like a huge
  // positive one.
  if (a_neg != b_neg) return false;
  if (a_neg) return a.get<int64_t>() == b.get<int64_t>();
  return a.get<uint64_t>() == b.get<uint64_t>();
}

double as_double(const Json& v) {
  // Unsigned must be tested first, since is_number_integer is true for it as well.
  if (v.is_number_unsigned()) return static_cast<double>(v.get<uint64_t>());
  if (v.is_number_integer()) return static_cast<double>(v.get<int64_t>());
  return v.get<double>();
}

// 2^-52, absolute: 1 and 1.0 are equal, and so are any two numbers closer than it.
constexpr double kTolerance = 2.220446049250313e-16;

template <bool Tolerant>
bool equal(const Json& a, const Json& b) {
  // Numbers come before the type check, as signed and unsigned 5 have different types yet are
  // equal.
  if (a.is_number() && b.is_number()) {
    if (Tolerant) return std::fabs(as_double(a) - as_double(b)) < kTolerance;
    if (is_integer(a) && is_integer(b)) return integers_equal(a, b);
    // Strict mode never equates an integer with a float, so 1 differs from 1.0.
    return a.is_number_float() && b.is_number_float() && a.get<double>() == b.get<double>();
  }
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::value_t::array: {
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (!equal<Tolerant>(a[i], b[i])) return false;
      return true;
    }
    case Json::value_t::object: {
      // With equal sizes and unique keys, finding each member of `a` in `b` is enough; order does
      // not matter.
      if (a.size() != b.size()) return false;
      for (const auto& [key, member] : a.items()) {
        auto it = b.find(key);
        if (it == b.end() || !equal<Tolerant>(member, *it)) return false;
      }
      return true;
    }
    default:
      return a == b;
  }
}

}  // namespace

bool strict_equal(const Json& a, const Json& b) { return equal<false>(a, b); }
bool deep_equal(const Json& a, const Json& b) { return equal<true>(a, b); }

}  // namespace quorv::json
