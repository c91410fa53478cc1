#pragma once

#include <string>
#include <unordered_map>
#include <vector>
// Adding a value to a member of a JSON-LD object, and the JSON-LD value
// equality that decides what counts as already there.

#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace quorv::jsonld {

struct AddValueFlags {
  bool always_array = false;
  bool store_as_is = false;
  bool keep_duplicates = false;
  bool insert_first = false;
};

class ValueIndex;

// The key of a value under compare_values: values that compare equal share
// it. "" for objects that never equal anything (no "@id", no "@value");
// nullopt for values no key describes.
std::optional<std::string> value_key(const json::Json& v);

// With an index, the duplicate check is one lookup instead of a scan of the
// member's values (node maps add many values to one property).
void add_value(json::Json& target, std::string_view property, json::Json value,
               AddValueFlags flags = {}, ValueIndex* index = nullptr);

// Node references by "@id"; value objects by "@value", "@type", "@language"
// and "@index"; anything else by strict JSON equality.
bool compare_values(const json::Json& a, const json::Json& b);

// Where each value of a member array stands, keyed so that values equal under
// compare_values share a key. A hit is confirmed with compare_values and an
// array changed behind the index's back is indexed again, so the index can
// never drop a value that is not a duplicate.
class ValueIndex {
 public:
  bool contains(const json::Json& array, const json::Json& value);
  // Tells the index that `array` has a new last item.
  void added(const json::Json& array);

 private:
  struct Entry {
    size_t size = 0;
    std::unordered_map<std::string, size_t> at;
    std::vector<size_t> unkeyed;  // values no key describes: compared one by one
  };
  void rebuild(Entry& entry, const json::Json& array);
  void record(Entry& entry, const json::Json& array, size_t position);
  std::unordered_map<const void*, Entry> arrays_;
};

}  // namespace quorv::jsonld
