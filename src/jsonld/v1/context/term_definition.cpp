/*
 * Compares, measures and converts term definitions. The JSON form rests on kKeys:
 * read_term_definition finds a key's number by name or by position, read_field stores the value in
 * the field for that number, and term_definition_to_json writes the same names in the same order.
 * The cached bytes estimate is neither compared, written nor read back.
 */
#include "jsonld/v1/context/term_definition.hpp"

#include <array>

#include "jsonld/context_limits.hpp"

namespace quorv::jsonld {

using json::Json;

// A null id and an absent one both give nullptr. The pointer leads into this definition and lasts
// only as long as its id does.
const std::string* TermDefinition::id_string() const {
  return id && id->is_string() ? &id->get_ref<const std::string&>() : nullptr;
}

bool TermDefinition::has_container(std::string_view keyword) const {
  if (!container) return false;
  if (container->is_string()) return container->get_ref<const std::string&>() == keyword;
  if (container->is_array())
    for (const Json& item : *container)
      if (item.is_string() && item.get_ref<const std::string&>() == keyword) return true;
  return false;
}

bool TermDefinition::type_is(std::string_view value) const {
  return type && type->is_string() && type->get_ref<const std::string&>() == value;
}

namespace {

// Absent equals only absent: a present null against no value is a difference.
bool same_value(const std::optional<Json>& a, const std::optional<Json>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || json::strict_equal(*a, *b);
}

// Equal as written: members in the same order, numbers of the same kind.
bool same_as_written(const Json& a, const Json& b) {
  // 1 and 1.0 differ in type and so are unequal here. Equal sizes also let the object walk below
  // step two iterators together without running past the end.
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!same_as_written(a[i], b[i])) return false;
    return true;
  }
  if (!a.is_object()) return a == b;
  auto x = a.items().begin();
  for (const auto& y : b.items()) {
    if (x.key() != y.key() || !same_as_written(x.value(), y.value())) return false;
    ++x;
  }
  return true;
}

}  // namespace

bool same_definition(const TermDefinition& a, const TermDefinition& b) {
  // The scoped context is compared last, and only for presence here, since walking it can cost far
  // more than the other fields.
  if (a.reverse != b.reverse || a.term_has_colon != b.term_has_colon || a.prefix != b.prefix ||
      a.is_protected != b.is_protected || a.nest != b.nest || a.index != b.index ||
      !same_value(a.id, b.id) || !same_value(a.container, b.container) ||
      !same_value(a.language, b.language) || !same_value(a.direction, b.direction) ||
      !same_value(a.type, b.type) || a.context.has_value() != b.context.has_value())
    return false;
  // Terms are defined in member order: a reordered scoped context is another one.
  return !a.context || same_as_written(*a.context, *b.context);
}

namespace {

// A few bytes per JSON value, besides its text.
constexpr std::size_t kValueBytes = 16;

// The text a JSON value holds, with kValueBytes per value.
std::size_t json_bytes(const Json& value) {
  // A member name adds only its length. For {"a": "bc"} the sum is 16 for the object, 1 for the
  // name and 16 + 2 for the string: 35.
  std::size_t bytes = kValueBytes;
  switch (value.type()) {
    case Json::value_t::string:
      return bytes + value.get_ref<const Json::string_t&>().size();
    case Json::value_t::object:
      for (const auto& member : value.get_ref<const Json::object_t&>())
        bytes += member.first.size() + json_bytes(member.second);
      return bytes;
    case Json::value_t::array:
      for (const Json& item : value.get_ref<const Json::array_t&>()) bytes += json_bytes(item);
      return bytes;
    default:
      return bytes;
  }
}

// Most entries are absent or one string: those without a call.
inline std::size_t optional_bytes(const std::optional<Json>& value) {
  if (!value) return 0;
  if (value->is_string()) return kValueBytes + value->get_ref<const Json::string_t&>().size();
  return json_bytes(*value);
}

}  // namespace

std::size_t definition_bytes(std::string_view term, const TermDefinition& d) {
  return kDefinitionBytes + term.size() + optional_bytes(d.id) + optional_bytes(d.type) +
         optional_bytes(d.container) + optional_bytes(d.language) + optional_bytes(d.direction) +
         optional_bytes(d.context) + (d.nest ? d.nest->size() : 0) +
         (d.index ? d.index->size() : 0);
}

Json term_definition_to_json(const TermDefinition& d) {
  Json out = Json::object();
  out["reverse"] = d.reverse;
  out["termHasColon"] = d.term_has_colon;
  out["prefix"] = d.prefix;
  // A field that is present but null is written as null, so the object form keeps it apart from an
  // absent one.
  if (d.id) out["@id"] = *d.id;
  if (d.container) out["@container"] = *d.container;
  if (d.language) out["@language"] = *d.language;
  if (d.direction) out["@direction"] = *d.direction;
  if (d.type) out["@type"] = *d.type;
  if (d.is_protected) out["@protected"] = *d.is_protected;
  if (d.nest) out["@nest"] = *d.nest;
  if (d.context) out["@context"] = *d.context;
  if (d.index) out["@index"] = *d.index;
  return out;
}

namespace {

// The positions are part of the format: they give the order of the array form and the case numbers
// in read_field, so both must change together with this list. The first three names are required
// in the object form.
constexpr std::array<const char*, 12> kKeys = {
    "reverse",    "termHasColon", "prefix",     "@id",   "@container", "@language",
    "@direction", "@type",        "@protected", "@nest", "@context",   "@index"};

std::string wrong_member_kind(const Json& found, const char* expected) {
  return "invalid type: " + json::describe_unexpected(found) + ", expected " + expected;
}

// Reads the value for key number `k` into `d`; "" on success.
std::string read_field(std::size_t k, const Json& v, TermDefinition& d, bool positional) {
  switch (k) {
    case 0:
    case 1:
    case 2: {
      if (!v.is_boolean()) return wrong_member_kind(v, "a boolean");
      bool b = v.get<bool>();
      (k == 0 ? d.reverse : k == 1 ? d.term_has_colon : d.prefix) = b;
      return "";
    }
    case 8:
      // For the flag, and for the two strings below, null means absent in both forms, since these
      // fields cannot hold a JSON null.
      if (v.is_null()) return "";
      if (!v.is_boolean()) return wrong_member_kind(v, "a boolean");
      d.is_protected = v.get<bool>();
      return "";
    case 9:
    case 11:
      if (v.is_null()) return "";
      if (!v.is_string()) return wrong_member_kind(v, "a string");
      (k == 9 ? d.nest : d.index) = v.get<std::string>();
      return "";
    default: {
      // In the array form null stands for an absent entry.
      if (positional && v.is_null()) return "";
      // In the object form null is stored as a value: {"@language": null} sets language to null,
      // while null at position 5 of the array form leaves it unset. The kind of value is not
      // checked for these six fields.
      std::optional<Json>* slot = k == 3   ? &d.id
                                  : k == 4 ? &d.container
                                  : k == 5 ? &d.language
                                  : k == 6 ? &d.direction
                                  : k == 7 ? &d.type
                                           : &d.context;
      *slot = v;
      return "";
    }
  }
}

}  // namespace

Result<TermDefinition, std::string> read_term_definition(const Json& value) {
  TermDefinition d;
  if (value.is_array()) {
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
      // Length is checked as positions are reached, so in a short array a wrong value near the
      // front is reported before the missing tail.
      if (k >= value.size())
        return make_err("invalid length " + std::to_string(value.size()) +
                        ", expected struct Mapping with 12 elements");
      std::string err = read_field(k, value[k], d, true);
      if (!err.empty()) return make_err(err);
    }
    // Surplus elements are reported only after the first twelve have been read without error.
    if (value.size() > kKeys.size())
      return make_err("invalid length " + std::to_string(value.size()) +
                      ", expected fewer elements in array");
    return d;
  }
  if (!value.is_object()) return make_err(wrong_member_kind(value, "struct Mapping"));
  std::array<bool, 12> seen{};
  for (const auto& [key, member] : value.items()) {
    // A key that matches no name falls through the loop and is ignored.
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
      if (key != kKeys[k]) continue;
      if (seen[k]) return make_err("duplicate field `" + key + "`");
      seen[k] = true;
      std::string err = read_field(k, member, d, false);
      if (!err.empty()) return make_err(err);
    }
  }
  // Only the three booleans must be present, and the first one missing in list order is named: {}
  // gives "missing field `reverse`".
  for (std::size_t k = 0; k < 3; ++k)
    if (!seen[k]) return make_err(std::string("missing field `") + kKeys[k] + "`");
  return d;
}

}  // namespace quorv::jsonld
