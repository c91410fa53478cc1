/*
 * Adds values to one member of a JSON object, growing it from a single value to an array as
 * needed, and skips a value already there unless told to keep duplicates. An array is normally
 * taken apart and added item by item through the same function, so the flags hold for each item;
 * store_as_is, and insert_first with an array, bypass the equality test.
 */
#include "jsonld/node_map/add_value.hpp"

#include <string>
#include <utility>

namespace quorv::jsonld {

using json::Json;

namespace {

bool same_member(const Json& a, const Json& b, const char* key) {
  auto ia = a.find(key);
  auto ib = b.find(key);
  // Missing on both sides counts as equal, so two values without "@language" can match; missing on
  // one side does not.
  if (ia == a.end() || ib == b.end()) return ia == a.end() && ib == b.end();
  return json::strict_equal(*ia, *ib);
}

}  // namespace

bool compare_values(const Json& a, const Json& b) {
  if (!a.is_object() || !b.is_object()) return json::strict_equal(a, b);
  if (a.contains("@value") || b.contains("@value")) {
    return same_member(a, b, "@value") && same_member(a, b, "@type") &&
           same_member(a, b, "@language") && same_member(a, b, "@index");
  }
  auto ia = a.find("@id");
  auto ib = b.find("@id");
  // Two nodes without "@id" are never equal, even with the same content, so both are kept.
  return ia != a.end() && ib != b.end() && json::strict_equal(*ia, *ib);
}

void add_value(Json& target, std::string_view property, Json value, AddValueFlags flags) {
  if (flags.store_as_is) {
    target[std::string(property)] = std::move(value);
    return;
  }
  auto it = target.find(property);
  if (value.is_array()) {
    // Needed because the loop below has no items to add for an empty array and would leave no
    // member at all.
    if (flags.always_array && value.empty() && it == target.end()) {
      target[std::string(property)] = Json::array();
      return;
    }
    if (flags.insert_first) {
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
    for (auto& v : value) add_value(target, property, std::move(v), flags);
    return;
  }
  if (it != target.end()) {
    Json& member = *it;
    if (!flags.keep_duplicates) {
      if (member.is_array()) {
        for (const auto& v : member) {
          if (compare_values(v, value)) return;
        }
      } else if (compare_values(member, value)) {
        return;
      }
    }
    // A second value turns a single one into an array: "a" plus "b" becomes ["a", "b"].
    if (!member.is_array()) {
      Json arr = Json::array();
      arr.push_back(std::move(member));
      member = std::move(arr);
    }
    if (flags.insert_first) {
      member.insert(member.begin(), std::move(value));
    } else {
      member.push_back(std::move(value));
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
