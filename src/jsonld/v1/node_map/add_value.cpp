/*
 * Adds values to a member of a JSON object, turning it into an array when a second value arrives
 * and skipping duplicates unless told otherwise. Duplicates are found by a linear scan or, for
 * appends, through a ValueIndex that maps a text key to a position for each array. The index
 * merely narrows the search: compare_values decides equality. Appends must be reported through
 * added, or the next lookup has to rebuild the entry.
 */
#include "jsonld/v1/node_map/add_value.hpp"

#include <optional>
#include <string>
#include <utility>

namespace quorv::jsonld {

using json::Json;

namespace {

// Absent on both sides counts as equal, absent on one side as different.
bool same_member(const Json& a, const Json& b, const char* key) {
  auto ia = a.find(key);
  auto ib = b.find(key);
  if (ia == a.end() || ib == b.end()) return ia == a.end() && ib == b.end();
  return json::strict_equal(*ia, *ib);
}

const void* array_address(const Json& array) { return &array.get_ref<const Json::array_t&>(); }

}  // namespace

// There are three outcomes: nullopt means no key can be made and the value must be compared one by
// one, an empty string means it equals nothing, and other text is a lookup key. The leading letter
// keeps plain values, value objects and node references apart.
std::optional<std::string> value_key(const Json& v) {
  if (!v.is_object()) {
    if (v.is_structured()) return std::nullopt;
    return "s" + json::to_string(v);
  }
  auto value = v.find("@value");
  if (value != v.end()) {
    if (value->is_structured()) return std::nullopt;
    // -0.0 equals 0.0 but is written apart.
    const bool zero = value->is_number_float() && value->get<double>() == 0.0;
    std::string key = zero ? "v0.0" : "v" + json::to_string(*value);
    for (const char* name : {"@type", "@language", "@index"}) {
      auto m = v.find(name);
      // The separator is added even for an absent member, so positions stay distinct: a lone
      // "@type" x ends in |x|| and a lone "@language" x in ||x|.
      key += '|';
      if (m == v.end()) continue;
      if (!m->is_string()) return std::nullopt;
      key += json::to_string(*m);
    }
    return key;
  }
  auto id = v.find("@id");
  if (id == v.end()) return std::string();
  if (!id->is_string()) return std::nullopt;
  return "i" + json::to_string(*id);
}

void ValueIndex::record(Entry& entry, const Json& array, size_t position) {
  auto key = value_key(array[position]);
  if (!key)
    entry.unkeyed.push_back(position);
  else if (!key->empty())
    entry.at.emplace(std::move(*key), position);
}

void ValueIndex::rebuild(Entry& entry, const Json& array) {
  entry.at.clear();
  entry.unkeyed.clear();
  for (size_t i = 0; i < array.size(); ++i) record(entry, array, i);
  entry.size = array.size();
}

bool ValueIndex::contains(const Json& array, const Json& value) {
  Entry& entry = arrays_[array_address(array)];
  // A differing size shows that the array changed without the index being told.
  if (entry.size != array.size()) rebuild(entry, array);
  auto key = value_key(value);
  if (!key) {
    for (size_t i : entry.unkeyed)
      if (compare_values(array[i], value)) return true;
    return false;
  }
  if (key->empty()) return false;
  // A hit may point at a position whose content has since changed. It is then rebuilt from the
  // array and looked up once more; the bound of two attempts ends the loop.
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto it = entry.at.find(*key);
    if (it == entry.at.end()) return false;
    if (it->second < array.size() && compare_values(array[it->second], value)) return true;
    rebuild(entry, array);
  }
  return false;
}

void ValueIndex::added(const Json& array) {
  Entry& entry = arrays_[array_address(array)];
  // Expects exactly one new element at the end; any other size difference forces a full rebuild.
  if (entry.size + 1 != array.size()) {
    rebuild(entry, array);
    return;
  }
  record(entry, array, array.size() - 1);
  entry.size = array.size();
}

// Value objects compare by four members, other objects by "@id" alone. Objects with neither are
// never equal, not even to themselves.
bool compare_values(const Json& a, const Json& b) {
  if (!a.is_object() || !b.is_object()) return json::strict_equal(a, b);
  if (a.contains("@value") || b.contains("@value")) {
    return same_member(a, b, "@value") && same_member(a, b, "@type") &&
           same_member(a, b, "@language") && same_member(a, b, "@index");
  }
  auto ia = a.find("@id");
  auto ib = b.find("@id");
  return ia != a.end() && ib != b.end() && json::strict_equal(*ia, *ib);
}

void add_value(Json& target, std::string_view property, Json value, AddValueFlags flags,
               ValueIndex* index) {
  if (flags.store_as_is) {
    target[std::string(property)] = std::move(value);
    return;
  }
  auto it = target.find(property);
  if (value.is_array()) {
    // The loop further down would add nothing for an empty array, so the empty member is created
    // here.
    if (flags.always_array && value.empty() && it == target.end()) {
      target[std::string(property)] = Json::array();
      return;
    }
    if (flags.insert_first) {
      // The array goes in front as a block, without a duplicate check: [a, b] before [c] gives [a,
      // b, c], where single insertions would give [b, a, c].
      Json merged = std::move(value);
      if (it != target.end()) {
        if (it->is_array()) {
          for (auto& v : *it) merged.push_back(std::move(v));
        } else {
          merged.push_back(std::move(*it));
        }
        *it = std::move(merged);
      } else {
        target[std::string(property)] = std::move(merged);
      }
      return;
    }
    for (auto& v : value) add_value(target, property, std::move(v), flags, index);
    return;
  }
  if (it != target.end()) {
    Json& member = *it;
    if (!flags.keep_duplicates) {
      if (member.is_array() && index && !flags.insert_first) {
        if (index->contains(member, value)) return;
      } else if (member.is_array()) {
        for (const auto& v : member) {
          if (compare_values(v, value)) return;
        }
      } else if (compare_values(member, value)) {
        return;
      }
    }
    if (!member.is_array()) {
      Json arr = Json::array();
      arr.push_back(std::move(member));
      member = std::move(arr);
    }
    if (flags.insert_first) {
      // This shifts every position and leaves the index untold; the changed size makes its next
      // lookup rebuild.
      member.insert(member.begin(), std::move(value));
    } else {
      member.push_back(std::move(value));
      if (index) index->added(member);
    }
    return;
  }
  if (flags.always_array) {
    Json arr = Json::array();
    arr.push_back(std::move(value));
    target[std::string(property)] = std::move(arr);
  } else {
    target[std::string(property)] = std::move(value);
  }
}

}  // namespace quorv::jsonld
