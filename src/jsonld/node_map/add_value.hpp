#pragma once
// Adding a value to a member of a JSON-LD object, and the JSON-LD value
// equality that decides what counts as already there.

#include <string_view>

#include "json/json.hpp"

namespace quorv::jsonld {

struct AddValueFlags {
  bool always_array = false;
  bool store_as_is = false;
  bool keep_duplicates = false;
  bool insert_first = false;
};

void add_value(json::Json& target, std::string_view property, json::Json value,
               AddValueFlags flags = {});

// Node references by "@id"; value objects by "@value", "@type", "@language"
// and "@index"; anything else by strict JSON equality.
bool compare_values(const json::Json& a, const json::Json& b);

}  // namespace quorv::jsonld
