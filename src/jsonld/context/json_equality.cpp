/*
 * Compares two JSON trees recursively, treating numbers by value and everything else by type and
 * content.
 */
#include "jsonld/context/json_equality.hpp"

#include <cmath>

namespace quorv::jsonld {
namespace {

double as_double(const json::Json& v) {
  // Unsigned is tested first because is_number_integer() also holds for unsigned values, and
  // int64_t cannot hold the largest of them.
  if (v.is_number_unsigned()) return static_cast<double>(v.get<uint64_t>());
  if (v.is_number_integer()) return static_cast<double>(v.get<int64_t>());
  return v.get<double>();
}

}  // namespace

bool json_values_equal(const json::Json& a, const json::Json& b) {
  // Must precede the type check, so that integer 1 equals floating-point 1.0.
  if (a.is_number() && b.is_number())
    return std::fabs(as_double(a) - as_double(b)) < 2.220446049250313e-16;
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case json::Json::value_t::array: {
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (!json_values_equal(a[i], b[i])) return false;
      return true;
    }
    case json::Json::value_t::object: {
      // With equal sizes and unique keys, finding each of a's keys in b is enough.
      if (a.size() != b.size()) return false;
      for (auto it = a.begin(); it != a.end(); ++it) {
        auto other = b.find(it.key());
        if (other == b.end() || !json_values_equal(*it, *other)) return false;
      }
      return true;
    }
    default:
      return a == b;
  }
}

}  // namespace quorv::jsonld
