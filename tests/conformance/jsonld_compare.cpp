/*
 * Compares two JSON values by recursion. Two objects must hold the same members, and the name of a
 * member decides how its value is compared: both flags reach just that value and are dropped again
 * for whatever lies below it. Values of different kinds, and plain scalars, fall through to a
 * strict comparison. The label-free variant tries the plain comparison first and repeats it on
 * copies with the labels erased when that fails.
 */
#include "jsonld_compare.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "util/ascii_case.hpp"

namespace quorv::conformance {

namespace {

bool equal(const json::Json& a, const json::Json& b, bool ordered, bool language);

bool arrays_equal(const json::Json& a, const json::Json& b, bool ordered) {
  if (a.size() != b.size()) return false;
  if (ordered) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!equal(a[i], b[i], false, false)) return false;
    }
    return true;
  }
  // Equality is an equivalence, so a greedy match is complete.
  std::vector<bool> used(b.size(), false);
  // Each item of `a` takes the first unused equal item of `b`, so repeats must agree in number:
  // [1,1,2] against [1,2,2] fails at the second 1.
  for (const auto& item : a) {
    bool found = false;
    for (std::size_t j = 0; j < b.size(); ++j) {
      if (!used[j] && equal(item, b[j], false, false)) {
        used[j] = found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

bool equal(const json::Json& a, const json::Json& b, bool ordered, bool language) {
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end()) return false;
      if (!equal(it.value(), *other, it.key() == "@list", it.key() == "@language")) return false;
    }
    return true;
  }
  if (a.is_array() && b.is_array()) return arrays_equal(a, b, ordered);
  if (language && a.is_string() && b.is_string()) {
    return ascii::equal_nocase(a.get_ref<const std::string&>(), b.get_ref<const std::string&>());
  }
  return json::strict_equal(a, b);
}

json::Json erase_labels(const json::Json& v) {
  // "_:b0" and "_:b1" both become "_:", so two nodes that swapped labels are no longer told apart.
  // Member names are copied unchanged.
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    return s.rfind("_:", 0) == 0 ? json::Json("_:") : v;
  }
  if (v.is_array()) {
    json::Json out = json::Json::array();
    for (const auto& item : v) out.push_back(erase_labels(item));
    return out;
  }
  if (v.is_object()) {
    json::Json out = json::Json::object();
    for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = erase_labels(*it);
    return out;
  }
  return v;
}

}  // namespace

bool jsonld_equal_ignoring_labels(const json::Json& a, const json::Json& b) {
  return equal(a, b, false, false) || equal(erase_labels(a), erase_labels(b), false, false);
}

bool jsonld_equal(const json::Json& a, const json::Json& b) { return equal(a, b, false, false); }

}  // namespace quorv::conformance
