/*
 * Builds, compares and converts JSON trees whose objects are vectors of key and value pairs, which
 * lets them hold member order and repeated keys. from_json copies a library value into a tree
 * through convert, with number_text turning numbers into text; to_json goes the other way and
 * parses that text again. A Value's kind is the index of its active variant alternative, so Kind
 * and the variant must list their cases in the same order.
 */
#include "jsonld/v2/syntax/value.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace quorv::jsonld_v2::syntax {

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return "boolean";
    case Kind::Number:
      return "number";
    case Kind::String:
      return "string";
    case Kind::Array:
      return "array";
    case Kind::Object:
      return "object";
  }
  return "null";
}

Value Value::boolean(bool b) {
  Value v;
  v.data_ = b;
  return v;
}
Value Value::number(std::string text) {
  Value v;
  v.data_ = NumberText{std::move(text)};
  return v;
}
Value Value::string(std::string text) {
  Value v;
  // Index 3 must stay the position of Kind::String in the variant; arrays and objects below rely
  // on 4 and 5 in the same way.
  v.data_.emplace<3>(std::move(text));
  return v;
}
Value Value::array(Array items) {
  Value v;
  v.data_.emplace<4>(std::move(items));
  return v;
}
Value Value::object(Object members) {
  Value v;
  v.data_.emplace<5>(std::move(members));
  return v;
}

// Works for numbers and strings only; for other kinds std::get throws std::bad_variant_access.
const std::string& Value::text() const {
  if (auto* n = std::get_if<NumberText>(&data_)) return n->text;
  return std::get<std::string>(data_);
}
std::string& Value::text() {
  if (auto* n = std::get_if<NumberText>(&data_)) return n->text;
  return std::get<std::string>(data_);
}

// Call this on objects only, since members() throws for other kinds. The pointer refers into the
// member vector, so adding or removing members can invalidate it.
const Value* Value::find(std::string_view key) const {
  for (const auto& [k, v] : members())
    if (k == key) return &v;
  return nullptr;
}

void Value::insert_or_replace(std::string key, Value value) {
  Object& m = members();
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i].first != key) continue;
    m[i].second = std::move(value);
    std::size_t out = i + 1;
    for (std::size_t j = i + 1; j < m.size(); ++j)
      if (m[j].first != key) m[out++] = std::move(m[j]);
    m.resize(out);
    return;
  }
  m.emplace_back(std::move(key), std::move(value));
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Kind::Null:
      return true;
    case Kind::Boolean:
      return a.as_bool() == b.as_bool();
    case Kind::Number:
    case Kind::String:
      return a.text() == b.text();
    case Kind::Array:
      return a.items() == b.items();
    case Kind::Object:
      // Compares pairs position by position: {"a":1,"b":2} differs from {"b":2,"a":1} here, while
      // same_json treats them as equal.
      return a.members() == b.members();
  }
  return false;
}

namespace {

// Sorts pointers instead of copying members, so the result is usable only while the given object
// stays alive and unchanged.
std::vector<const Value::Member*> by_key(const Value::Object& members) {
  std::vector<const Value::Member*> out;
  out.reserve(members.size());
  for (const auto& m : members) out.push_back(&m);
  // Stability keeps members with equal keys in document order, so repeated keys pair first with
  // first: {"a":1,"a":2} does not equal {"a":2,"a":1}.
  std::stable_sort(out.begin(), out.end(), [](const Value::Member* x, const Value::Member* y) {
    return x->first < y->first;
  });
  return out;
}

}  // namespace

bool same_json(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  if (a.is_array()) {
    const auto& x = a.items();
    const auto& y = b.items();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (!same_json(x[i], y[i])) return false;
    return true;
  }
  // Only scalars get past this line to ==, so numbers compare by text and "1" differs from "1.0".
  if (!a.is_object()) return a == b;
  // Equal sizes are also what makes indexing y by x's positions valid in the loop below.
  if (a.members().size() != b.members().size()) return false;
  // Sorted by key, members pair up in n log n.
  auto x = by_key(a.members());
  auto y = by_key(b.members());
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i]->first != y[i]->first || !same_json(x[i]->second, y[i]->second)) return false;
  return true;
}

namespace {

// Values are built in place of their container's slot (no move-assign).
Value convert(const json::Json& in, int depth_left, bool& ok) {
  switch (in.type()) {
    case json::Json::value_t::boolean:
      return Value::boolean(in.get<bool>());
    case json::Json::value_t::number_integer:
    case json::Json::value_t::number_unsigned:
    case json::Json::value_t::number_float:
      return Value::number(number_text(in));
    case json::Json::value_t::string:
      return Value::string(in.get_ref<const std::string&>());
    case json::Json::value_t::array: {
      // Only arrays and objects use up depth. With a limit of 1, [1] converts but [[1]] fails,
      // because the inner array arrives with 0 left; a limit of 0 still admits scalars.
      if (depth_left <= 0) {
        ok = false;
        return Value();
      }
      Value::Array items;
      items.reserve(in.size());
      for (const auto& item : in) {
        items.push_back(convert(item, depth_left - 1, ok));
        // The null returned on failure looks like a real JSON null, so the flag is what tells them
        // apart, and testing it here stops the walk at the first failure.
        if (!ok) return Value();
      }
      return Value::array(std::move(items));
    }
    case json::Json::value_t::object: {
      if (depth_left <= 0) {
        ok = false;
        return Value();
      }
      Value::Object members;
      members.reserve(in.size());
      for (auto it = in.begin(); it != in.end(); ++it) {
        members.emplace_back(it.key(), convert(it.value(), depth_left - 1, ok));
        if (!ok) return Value();
      }
      return Value::object(std::move(members));
    }
    default:  // null, discarded, binary
      return Value();
  }
}

bool is_integer_text(const std::string& t) {
  // Skips a leading minus; the next test then rejects both the empty text and a lone "-".
  std::size_t i = t.size() > 0 && t[0] == '-' ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

}  // namespace

std::string number_text(const json::Json& number) {
  // Unsigned numbers are kept out of this branch because those above the signed 64-bit maximum
  // would not survive the conversion to int64_t.
  if (number.is_number_integer() && !number.is_number_unsigned())
    return std::to_string(number.get<std::int64_t>());
  if (number.is_number_unsigned()) return std::to_string(number.get<std::uint64_t>());
  return json::format_double(number.get<double>());
}

// Counts levels just as convert does, without building a tree. The two must change together, or
// this check would stop predicting whether from_json succeeds.
bool nests_within(const json::Json& value, int max_depth) {
  if (!value.is_array() && !value.is_object()) return true;
  if (max_depth <= 0) return false;
  if (value.is_array()) {
    for (const auto& item : value.get_ref<const json::Json::array_t&>())
      if (!nests_within(item, max_depth - 1)) return false;
    return true;
  }
  for (const auto& member : value.get_ref<const json::Json::object_t&>())
    if (!nests_within(member.second, max_depth - 1)) return false;
  return true;
}

std::optional<Value> from_json(const json::Json& value, int max_depth) {
  bool ok = true;
  Value out = convert(value, max_depth, ok);
  // A tree cut off at the depth limit is dropped whole instead of being returned in part.
  if (!ok) return std::nullopt;
  return out;
}

json::Json to_json(const Value& value) {
  switch (value.kind()) {
    case Kind::Null:
      return nullptr;
    case Kind::Boolean:
      return value.as_bool();
    case Kind::Number: {
      const std::string& t = value.text();
      if (is_integer_text(t)) {
        // strtoll and strtoull set errno on overflow but never clear it, so an older error would
        // otherwise be mistaken for one here.
        errno = 0;
        if (t[0] == '-') {
          long long n = std::strtoll(t.c_str(), nullptr, 10);
          if (errno == 0) return static_cast<std::int64_t>(n);
        } else {
          unsigned long long n = std::strtoull(t.c_str(), nullptr, 10);
          if (errno == 0) {
            // Signed is preferred whenever the number fits: 9223372036854775807 becomes int64_t,
            // while 9223372036854775808 becomes uint64_t.
            if (n <= static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max()))
              return static_cast<std::int64_t>(n);
            return static_cast<std::uint64_t>(n);
          }
        }
      }
      // Reached by texts with a fraction or exponent, and by integers beyond 64 bits such as
      // 18446744073709551616, which may lose precision as doubles.
      return std::strtod(t.c_str(), nullptr);
    }
    case Kind::String:
      return value.text();
    case Kind::Array: {
      json::Json out = json::Json::array();
      for (const auto& item : value.items()) out.push_back(to_json(item));
      return out;
    }
    case Kind::Object: {
      json::Json out = json::Json::object();
      // Assigning by key lets the last of several equal keys win, so {"a":1,"a":2} comes out with
      // 2, whereas find on the same tree gives 1.
      for (const auto& [k, v] : value.members()) out[k] = to_json(v);
      return out;
    }
  }
  return nullptr;
}

}  // namespace quorv::jsonld_v2::syntax
